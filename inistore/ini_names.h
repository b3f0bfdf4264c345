#pragma once
// How section and key names are matched: without regard to letter case,
// otherwise byte for byte, and never trimmed.

#include <string_view>

namespace quotary {

// True when the names are equal once both are upper-cased. Upper-casing covers
// A to Z and the Latin-1 letters à to þ (but not ÷) written as two-byte UTF-8,
// which become À to Þ. Single bytes of a multi-byte character are never folded
// on their own.
bool SameIniName(std::string_view a, std::string_view b);

}  // namespace quotary
