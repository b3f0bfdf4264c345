#pragma once
// The user's own build-as forms (generator/build_form.h): section
// "BuildForms" of the settings file, its keys, their reading and their
// writing back, in the manner of the comment styles.
//
//   [BuildForms]
//   BFName1=TStrings, Add per line
//   BFPerLine1=True
//   BFBefore1=
//   BFLineBefore1=%s.Add(
//   BFLineAfter1=);
//   BFBetween1=
//   BFAfter1=
//
// The file's syntax trims every value, so a template with a blank at either
// end is written between double quotes, and a value read between them loses
// them: a form that compiles never starts and ends with one.

#include <array>
#include <string>
#include <string_view>

#include "generator/build_form.h"
#include "inistore/ini_master.h"

namespace quotary {

// Slots 1 to 30; a slot without a name is left out.
inline constexpr int kBuildFormSlots = 30;
inline constexpr const char* kBuildFormsSection = "BuildForms";

// The keys of one slot: each name followed by the slot's number ("BFName3").
struct BuildFormKeys {
    std::string name;
    std::string per_line;
    std::string before;
    std::string line_before;
    std::string line_after;
    std::string between;
    std::string after;

    std::array<const std::string*, 7> All() const {
        return {&name, &per_line, &before, &line_before, &line_after, &between, &after};
    }
};
BuildFormKeys BuildFormKeysOf(int slot);

// Every named slot in slot order. A file without the section reads as no
// form and gains no section.
TBuildForms ReadBuildForms(TIniMaster& store);

// Replaces slots 1 to 30 with `forms`: form i goes into slot i + 1 with all
// its keys, and every key of the slots after the last is removed. With no
// form and no section, nothing changes. In memory; the file is written when
// the store saves.
void WriteBuildForms(TIniMaster& store, const TBuildForms& forms);

// A template as the file holds it, and back.
std::string StoredTemplate(std::string_view text);
std::string TemplateOfStored(std::string_view stored);

}  // namespace quotary
