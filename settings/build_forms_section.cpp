/*
 * Carries the list of build forms to numbered keys in one section of the settings store and back.
 * BuildFormKeysOf names the keys for both directions, and StoredTemplate and TemplateOfStored are
 * inverses that bring blanks and quotes through the file. Reading and writing both select the
 * section first, as the key calls after it name none.
 */
#include "settings/build_forms_section.h"

#include "runtime/conversions.h"
#include "settings/auto_save_paused.h"

namespace quotary {

namespace {

bool IsBlank(char c) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would count
    // as blank.
    return static_cast<unsigned char>(c) <= ' ';
}

bool Quoted(std::string_view text) {
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

}  // namespace

BuildFormKeys BuildFormKeysOf(int slot) {
    const std::string n = IntToStr(slot);
    // The values are matched by position, so they must follow the order of the fields in
    // BuildFormKeys.
    return {"BFName" + n,      "BFPerLine" + n, "BFBefore" + n, "BFLineBefore" + n,
            "BFLineAfter" + n, "BFBetween" + n, "BFAfter" + n};
}

std::string StoredTemplate(std::string_view text) {
    // Text already in quotes gets a second pair, because reading strips one: "a" with its quotes
    // is stored as ""a"" and comes back whole.
    if (!text.empty() && (IsBlank(text.front()) || IsBlank(text.back()) || Quoted(text))) {
        return "\"" + std::string(text) + "\"";
    }
    return std::string(text);
}

std::string TemplateOfStored(std::string_view stored) {
    if (Quoted(stored)) {
        return std::string(stored.substr(1, stored.size() - 2));
    }
    return std::string(stored);
}

TBuildForms ReadBuildForms(TIniMaster& store) {
    TBuildForms forms;
    store.SetCurrentSection(kBuildFormsSection);
    for (int slot = 1; slot <= kBuildFormSlots; ++slot) {
        const BuildFormKeys keys = BuildFormKeysOf(slot);
        // Asking whether the key is there reports no missing section, so a
        // file without forms gains none.
        if (!store.Value(keys.name).KeyExists()) {
            continue;
        }
        std::string name = store.Value(keys.name, "").AsString();
        if (name.empty()) {
            continue;
        }
        const auto text = [&](const std::string& key) {
            return TemplateOfStored(store.Value(key, "").AsString());
        };
        // Gaps close here: names in slots 1 and 3 become forms 0 and 1, and writing them back puts
        // them in slots 1 and 2.
        TBuildForm& form = forms.emplace_back();
        form.Name = std::move(name);
        form.PerLine = store.Value(keys.per_line, false).AsBoolean();
        form.Before = text(keys.before);
        form.LineBefore = text(keys.line_before);
        form.LineAfter = text(keys.line_after);
        form.Between = text(keys.between);
        form.After = text(keys.after);
    }
    return forms;
}

void WriteBuildForms(TIniMaster& store, const TBuildForms& forms) {
    const AutoSavePaused paused(store);
    store.SetCurrentSection(kBuildFormsSection);
    for (int slot = 1; slot <= kBuildFormSlots; ++slot) {
        const BuildFormKeys keys = BuildFormKeysOf(slot);
        const auto entry = static_cast<std::size_t>(slot - 1);
        // With two forms, slots 3 to 30 are cleared, so no old form returns on the next read.
        // Forms past the thirtieth are not written.
        if (entry >= forms.size()) {
            for (const std::string* key : keys.All()) {
                store.DeleteKey(*key);
            }
            continue;
        }
        const TBuildForm& form = forms[entry];
        store.Value(keys.name, "").SetAsString(form.Name);
        store.Value(keys.per_line, false).SetAsBoolean(form.PerLine);
        store.Value(keys.before, "").SetAsString(StoredTemplate(form.Before));
        store.Value(keys.line_before, "").SetAsString(StoredTemplate(form.LineBefore));
        store.Value(keys.line_after, "").SetAsString(StoredTemplate(form.LineAfter));
        store.Value(keys.between, "").SetAsString(StoredTemplate(form.Between));
        store.Value(keys.after, "").SetAsString(StoredTemplate(form.After));
    }
}

}  // namespace quotary
