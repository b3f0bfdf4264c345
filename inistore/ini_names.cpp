#include "inistore/ini_names.h"

#include "runtime/text.h"

namespace quotary {

namespace {

// The lead byte of the two-byte UTF-8 letters U+00C0 to U+00FF. It is never a
// continuation byte, so a byte after it is that character's second byte.
constexpr unsigned char kLatin1Lead = 0xC3;

// Upper-cases the byte after kLatin1Lead: à..þ (A0..BE) map to À..Þ (80..9E),
// except ÷ (B7), whose counterpart × is no letter. A byte that is no
// continuation byte (malformed text) is folded like any other single byte.
char UpperCaseLatin1Tail(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xA0 && byte <= 0xBE && byte != 0xB7) {
        return static_cast<char>(byte - 0x20);
    }
    return UpperCaseAZ(c);
}

}  // namespace

bool SameIniName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const bool latin1_pair = static_cast<unsigned char>(a[i]) == kLatin1Lead &&
                                 static_cast<unsigned char>(b[i]) == kLatin1Lead &&
                                 i + 1 < a.size();
        if (latin1_pair) {
            ++i;
            if (UpperCaseLatin1Tail(a[i]) != UpperCaseLatin1Tail(b[i])) {
                return false;
            }
        } else if (UpperCaseAZ(a[i]) != UpperCaseAZ(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace quotary
