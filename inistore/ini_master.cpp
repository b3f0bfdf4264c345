/*
 * Ties one INI document to its owner and reads or writes it one key at a time. Open loads the
 * document, Value points the single accessor at a key and hands it the document, and the accessor
 * converts between text and typed values. Failed reads go through ReportError, which lets a
 * handler absorb them or throws. The section and the document pointer are held both by the store
 * and by the accessor, so SetCurrentSection, Select and Close must keep the two in step.
 */
#include "inistore/ini_master.h"

#include <iostream>
#include <utility>

#include "inistore/store_texts.h"
#include "runtime/conversions.h"
#include "runtime/exceptions.h"
#include "runtime/file_io.h"
#include "runtime/text.h"

namespace quotary {

namespace {

// Written into a missing section and removed again at once, so that the
// document appends the section under exactly the name asked for.
constexpr std::string_view kProbeKey = "AAA";

}  // namespace

std::string_view MethodLabel(TIniMasterErrorType kind) {
    switch (kind) {
        case TIniMasterErrorType::ietNone:
            return kUnknownMethodLabel;
        case TIniMasterErrorType::ietReserved1:
        case TIniMasterErrorType::ietReserved5:
            return "N/A";
        case TIniMasterErrorType::ietReadSectionMissing:
            return "As...";
        case TIniMasterErrorType::ietRenameSection:
        case TIniMasterErrorType::ietRenameSection2:
            return "RenameSection";
        case TIniMasterErrorType::ietGetSectionKeys:
            return "GetSectionKeys";
        case TIniMasterErrorType::ietAsInteger:
            return "AsInteger";
        case TIniMasterErrorType::ietAsDate:
            return "AsDate";
        case TIniMasterErrorType::ietAsTime:
            return "AsTime";
        case TIniMasterErrorType::ietAsDouble:
            return "AsDouble";
        case TIniMasterErrorType::ietAsBoolean:
            return "AsBoolean";
        case TIniMasterErrorType::ietAsChar:
            return "AsChar";
    }
    // Reached only by a value outside the enumerators: the switch has no default, so a compiler
    // can warn when a new kind lacks a case.
    return "N/A";
}

EIniMasterException::EIniMasterException(const std::string& message, TIniMasterErrorType error_type,
                                         std::string stored_value, std::string error_key,
                                         std::string error_section)
    : Exception(message),
      ErrorType(error_type),
      StoredValue(std::move(stored_value)),
      ErrorKey(std::move(error_key)),
      ErrorSection(std::move(error_section)) {}

// ---------------------------------------------------------------------------
// TIniValue

TIniValue::TIniValue(TIniMaster& store) : store_(store) {}

// The checks run from the widest down: no document gives the default silently, a missing section
// is an error, a missing key only a notification. A section that has a header but no lines counts
// as missing here.
std::string TIniValue::AsString() {
    if (document_ == nullptr) {
        return default_;
    }
    if (!document_->SectionExists(section_)) {
        // Returns only when handled; the handler may have created the section.
        store_.ReportError(kSectionMissingMessage, TIniMasterErrorType::ietReadSectionMissing);
    }
    if (KeyExists()) {
        return document_->ReadString(section_, key_, default_);
    }
    store_.NotifyNotFound(section_, key_);
    return default_;
}

void TIniValue::SetAsString(std::string_view text) {
    if (document_ != nullptr) {
        document_->WriteString(section_, key_, text);
    }
}

// The default is held as text and converted back here: Value("Width", 80) stores "80", a missing
// key makes AsString return "80", and the result is 80. A default that is no number is reported
// even when the stored value converts, since it is converted before StrToIntDef runs.
std::int32_t TIniValue::AsInteger() {
    try {
        if (default_.empty()) {
            return StrToInt(AsString());
        }
        // Read in a statement of its own because C++ leaves the order of argument evaluation open;
        // this way a missing section is reported before a bad default.
        const std::string text = AsString();
        return StrToIntDef(text, StrToInt(default_));
    } catch (const EIniMasterException&) {
        // An EIniMasterException from AsString has already been through ReportError; rethrowing it
        // keeps it from being reported again as ietAsInteger.
        throw;
    } catch (const std::exception& error) {
        store_.ReportError(error.what(), TIniMasterErrorType::ietAsInteger);
        return 0;
    }
}

void TIniValue::SetAsInteger(std::int32_t value) {
    SetAsString(IntToStr(value));
}

// Takes the same path as AsInteger; a handled error yields false, not the default.
bool TIniValue::AsBoolean() {
    try {
        if (default_.empty()) {
            return StrToBool(AsString());
        }
        const std::string text = AsString();
        return StrToBoolDef(text, StrToBool(default_));
    } catch (const EIniMasterException&) {
        throw;
    } catch (const std::exception& error) {
        store_.ReportError(error.what(), TIniMasterErrorType::ietAsBoolean);
        return false;
    }
}

void TIniValue::SetAsBoolean(bool value) {
    SetAsString(BoolToStr(value));
}

// Asks for the key with a marker as the default: getting the marker back means the key is missing.
// An empty stored value still counts as present.
bool TIniValue::KeyExists() const {
    if (document_ == nullptr) {
        return false;
    }
    return !SameTextAZ(document_->ReadString(section_, key_, kIniValueNotFound), kIniValueNotFound);
}

// ---------------------------------------------------------------------------
// TIniMaster

TIniMaster::TIniMaster(TComponent* owner) : TComponent(owner), value_(*this) {
    // Path starts empty: there is no folder that every system has for
    // settings, so Open uses FileName alone until the owner sets one.
    SetCurrentSection("IniMaster");
}

TIniMaster::~TIniMaster() {
    // Destructors are noexcept by default, so an exception leaving this one would end the program.
    try {
        Close();
    } catch (const std::exception& error) {
        // Nobody is left to handle it; say so rather than lose it silently.
        std::cerr << "IniMaster: " << MessageWithReason(error) << '\n';
    }
}

void TIniMaster::SetPath(const std::string& path) {
    // Compared exactly: folder names differing only in letter case are
    // different folders here.
    if (path == path_ || !DirectoryExists(path)) {
        return;
    }
    // Comes before the new path is taken: if the save in Close throws, the store stays open with
    // its old path.
    Close();
    // Open joins path and file name directly, so "cfg" is kept as "cfg/".
    path_ = path.ends_with('/') ? path : path + '/';
    if (!Loading() && auto_open_) {
        Open();
    }
}

void TIniMaster::SetFileName(const std::string& file_name) {
    if (file_name == file_name_) {
        return;
    }
    Close();
    file_name_ = file_name;
    if (!Loading() && auto_open_) {
        Open();
    }
}

void TIniMaster::SetAutoOpen(bool auto_open) {
    if (auto_open == auto_open_) {
        return;
    }
    auto_open_ = auto_open;
    if (!Loading() && auto_open_) {
        Open();
    }
}

// Makes up for the setters, which do not open while Loading() is true, so that path and file name
// can both be in place before the first attempt.
void TIniMaster::Loaded() {
    TComponent::Loaded();
    if (auto_open_) {
        Open();
    }
}

bool TIniMaster::Open() {
    if (Designing() || open_) {
        return false;
    }
    try {
        const std::string file_path = path_ + file_name_;
        // Remembered because a missing file loads as an empty document, which looks the same as an
        // empty file; only the missing one gets the default content.
        const bool existed = FileExists(file_path);
        document_ = std::make_unique<TMemIniFile>(file_path);
        if (!existed) {
            document_->SetStrings(default_content_);
            if (!read_only_) {
                document_->UpdateFile();
            }
        }
        // Set last, so a failed load or first write never leaves the store marked open.
        open_ = true;
    } catch (...) {
        document_.reset();
        value_.document_ = nullptr;
        open_ = false;
    }
    return open_;
}

void TIniMaster::Close() {
    if (!open_) {
        return;
    }
    if (auto_save_) {
        WriteDocument();
    }
    document_.reset();
    // The accessor's plain pointer would dangle once the document is freed.
    value_.document_ = nullptr;
    open_ = false;
}

void TIniMaster::Save() {
    if (open_) {
        WriteDocument();
    }
}

// Needs a document; both callers check open_ first.
void TIniMaster::WriteDocument() {
    if (!read_only_) {
        document_->UpdateFile();
    }
}

void TIniMaster::SetCurrentSection(const std::string& section) {
    current_section_ = section;
    value_.section_ = section;
}

TIniValue& TIniMaster::Value(std::string_view key) {
    return Select(key, "");
}

TIniValue& TIniMaster::Value(std::string_view key, std::string_view default_text) {
    return Select(key, std::string(default_text));
}

TIniValue& TIniMaster::Value(std::string_view key, const char* default_text) {
    return Select(key, default_text != nullptr ? default_text : "");
}

TIniValue& TIniMaster::Value(std::string_view key, std::int32_t default_value) {
    return Select(key, IntToStr(default_value));
}

TIniValue& TIniMaster::Value(std::string_view key, bool default_value) {
    return Select(key, BoolToStr(default_value));
}

TIniValue& TIniMaster::Select(std::string_view key, std::string default_text) {
    value_.default_ = std::move(default_text);
    // Open does not give the accessor its document, this does. A reference kept across Close and
    // Open therefore stays without effect until a key is selected again.
    if (value_.document_ == nullptr) {
        value_.document_ = document_.get();
    }
    value_.key_ = key;
    current_key_ = key;
    return value_;
}

void TIniMaster::DeleteKey(std::string_view key) {
    if (document_ == nullptr || !document_->SectionExists(current_section_)) {
        return;
    }
    const std::string name(key);  // the key may be a view of CurrentKey, emptied below
    if (!Value(name).KeyExists()) {
        return;
    }
    // Removes one line: if the key stands there twice, as a=1 and then a=2, a=2 goes and a=1 is
    // read from now on.
    document_->DeleteKey(current_section_, name);
    current_key_.clear();
    if (auto_save_) {
        Save();
    }
}

// An existing section that holds lines is not made current; the call then changes nothing.
void TIniMaster::CreateSection(const std::string& name) {
    if (document_ != nullptr && document_->SectionExists(name)) {
        return;
    }
    const std::string section = name;  // the name may be CurrentSection itself
    SetCurrentSection(section);
    if (document_ != nullptr) {
        // WriteString adds the header when there is none, and deleting the key leaves that header
        // behind. SectionExists still says no until a line is written to stay.
        document_->WriteString(section, kProbeKey, kProbeKey);
        document_->DeleteKey(section, kProbeKey);
    }
    if (auto_save_) {
        Save();
    }
}

void TIniMaster::ReportError(std::string_view message, TIniMasterErrorType kind) {
    bool handled = false;
    // Set before the report is built, which reads it for the label and to choose between the names
    // and "N/A".
    error_kind_ = kind;
    error_text_ = ErrorReport(message);
    // A copy, so that a handler may replace itself while it runs.
    if (const TIniMasterHandleException handler = on_handle_exception_) {
        handler(*this, kind, handled);
    }
    // When handled, control returns to the reader: AsString goes on to look up the key, while
    // AsInteger and AsBoolean give 0 or false.
    if (!handled) {
        const std::string stored =
            value_.document_ != nullptr
                ? value_.document_->ReadString(value_.section_, value_.key_, "")
                : std::string();
        throw EIniMasterException(error_text_, kind, stored, value_.key_, value_.section_);
    }
    error_text_.clear();
    error_kind_ = TIniMasterErrorType::ietNone;
}

std::string TIniMaster::ErrorReport(std::string_view message) const {
    const bool no_error = error_kind_ == TIniMasterErrorType::ietNone;
    return FormatMessage(kErrorReportTemplate,
                         {message, file_name_, path_, MethodLabel(error_kind_),
                          no_error ? std::string_view("N/A") : std::string_view(current_section_),
                          no_error ? std::string_view("N/A") : std::string_view(current_key_)});
}

void TIniMaster::NotifyNotFound(std::string section, std::string key) {
    if (const TIniValueNotFoundEvent handler = on_not_found_) {
        handler(section, key);
    }
}

}  // namespace quotary
