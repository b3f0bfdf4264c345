#pragma once
// The settings store: binds one INI file to the component that owns it.
//
// The store opens the file named by Path followed by FileName, creating it from
// DefaultContent when it does not exist yet, hands out typed access to one key
// at a time with a default for a missing key, tells its owner about missing
// keys and failed reads, and writes the file back when it closes.
//
// Calling order: set CurrentSection, call Value for one key, and read or write
// through the returned accessor at once. Every Value call re-targets the same
// accessor.
//
// A missing key is no error: the read yields the default. A missing section
// and a value that does not convert are reported to OnHandleException first and
// raised as EIniMasterException only when left unhandled. Open reports nothing.
//
// While the store is closed (never opened, or Open failed) and through an
// accessor that has not taken the store's document since the last Close,
// reads yield the default and report nothing, and writes are dropped; no file
// is touched.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "inistore/mem_ini_file.h"
#include "runtime/component.h"
#include "runtime/exceptions.h"
#include "runtime/line_list.h"

namespace quotary {

// The error kinds; the store itself reports ietReadSectionMissing, ietAsInteger
// and ietAsBoolean.
enum class TIniMasterErrorType : std::uint8_t {
    ietNone = 0,
    ietReserved1 = 1,
    ietReadSectionMissing = 2,
    ietRenameSection = 3,
    ietGetSectionKeys = 4,
    ietReserved5 = 5,
    ietRenameSection2 = 6,
    ietAsInteger = 7,
    ietAsDate = 8,
    ietAsTime = 9,
    ietAsDouble = 10,
    ietAsBoolean = 11,
    ietAsChar = 12,
};

// The method label that the error report shows for a kind.
std::string_view MethodLabel(TIniMasterErrorType kind);

// Raised for an error that no handler marked as handled. The message is the
// store's ten-line error report.
class EIniMasterException : public Exception {
public:
    EIniMasterException(const std::string& message, TIniMasterErrorType error_type,
                        std::string stored_value, std::string error_key, std::string error_section);

    TIniMasterErrorType ErrorType;
    std::string StoredValue;  // stored under the key when the error was made
    std::string ErrorKey;
    std::string ErrorSection;
};

class TIniMaster;

using TIniValueNotFoundEvent =
    std::function<void(const std::string& Section, const std::string& KeyName)>;
// Handled arrives false; the handler sets it true to mark the error handled.
using TIniMasterHandleException =
    std::function<void(TIniMaster& Sender, TIniMasterErrorType ExceptionType, bool& Handled)>;

// The default of a look-up that only asks whether a key exists: a text no
// ordinary setting holds. A key that stores it counts as missing.
inline constexpr std::string_view kIniValueNotFound = "{7C3E5A91-2B6D-4F08-A1C4-9E5D3B7F2A60}";

// The store's value accessor: the key selected last in the store's
// CurrentSection, with the default of that selection.
class TIniValue {
public:
    explicit TIniValue(TIniMaster& store);
    TIniValue(const TIniValue&) = delete;
    TIniValue& operator=(const TIniValue&) = delete;

    std::string AsString();
    void SetAsString(std::string_view text);
    // Reads follow the selection's default: with none, a value that is no
    // number is an ietAsInteger error; with one, it yields the default.
    std::int32_t AsInteger();
    void SetAsInteger(std::int32_t value);  // stored as decimal text
    bool AsBoolean();
    void SetAsBoolean(bool value);  // stored as "True" or "False"

    bool KeyExists() const;

    const std::string& Section() const { return section_; }
    const std::string& Key() const { return key_; }
    const std::string& Default() const { return default_; }

private:
    friend class TIniMaster;

    TMemIniFile* document_ = nullptr;  // the store's, while taken
    std::string section_;
    std::string key_;
    TIniMaster& store_;
    std::string default_;
};

// TIniMaster: the settings store, a component that binds one INI file to its
// owner (see the top of this header).
class TIniMaster : public TComponent {
public:
    explicit TIniMaster(TComponent* owner);
    // Closes, saving when AutoSave. A failed save does not escape: it is
    // written to the standard error stream.
    ~TIniMaster() override;

    // The store's configuration, set by its owner while it loads. The setters
    // of Path, FileName and AutoOpen open the store when AutoOpen is true,
    // except in the loading phase.

    // The file's folder, ending with "/" once set. Setting the same text, or a
    // folder that does not exist, does nothing; otherwise the store closes and
    // takes the new folder. Empty at first: Open then uses FileName alone.
    const std::string& Path() const { return path_; }
    void SetPath(const std::string& path);
    // Save when closing and after DeleteKey or CreateSection.
    bool AutoSave() const { return auto_save_; }
    void SetAutoSave(bool auto_save) { auto_save_ = auto_save; }
    // Setting the same text does nothing; otherwise the store closes and takes it.
    const std::string& FileName() const { return file_name_; }
    void SetFileName(const std::string& file_name);
    // Setting false does not close the store.
    bool AutoOpen() const { return auto_open_; }
    void SetAutoOpen(bool auto_open);
    const TIniValueNotFoundEvent& OnNotFound() const { return on_not_found_; }
    void SetOnNotFound(TIniValueNotFoundEvent handler) { on_not_found_ = std::move(handler); }
    const TIniMasterHandleException& OnHandleException() const { return on_handle_exception_; }
    void SetOnHandleException(TIniMasterHandleException handler) {
        on_handle_exception_ = std::move(handler);
    }
    // The content of a file that does not exist yet; copied in.
    const LineList& DefaultContent() const { return default_content_; }
    void SetDefaultContent(const LineList& lines) { default_content_ = lines; }

    // For readers that must never write (the command-line filter): a missing
    // file is opened with DefaultContent in memory and not created, and no save
    // writes the file. False at first; setting it changes nothing else.
    bool ReadOnly() const { return read_only_; }
    void SetReadOnly(bool read_only) { read_only_ = read_only; }

    // Opens the document, creating a missing file from DefaultContent. False,
    // with nothing reported, when designing, already open, or when anything
    // fails; the store then stays as it was.
    bool Open();
    // Saves when AutoSave (a failure propagates and leaves the store open), then
    // drops the document.
    void Close();
    // Writes the document to its file while open; a failure propagates.
    void Save();
    bool IsOpen() const { return open_; }

    // Sets the section of the store and of the accessor; nothing else happens.
    const std::string& CurrentSection() const { return current_section_; }
    void SetCurrentSection(const std::string& section);

    // Select a key in CurrentSection: with no default, or a default given as
    // text, integer or Boolean. The result is the store's only accessor.
    TIniValue& Value(std::string_view key);
    TIniValue& Value(std::string_view key, std::string_view default_text);
    // Keeps a string literal from choosing the Boolean form.
    TIniValue& Value(std::string_view key, const char* default_text);
    TIniValue& Value(std::string_view key, std::int32_t default_value);
    TIniValue& Value(std::string_view key, bool default_value);

    // Removes the key from CurrentSection and saves when AutoSave. Leaves the
    // key selected (key-only form), also when nothing was removed.
    void DeleteKey(std::string_view key);
    // Makes a section that does not exist (or holds no line) present, empty and
    // current, and saves when AutoSave; leaves the key selection as it was.
    void CreateSection(const std::string& name);

    // Reports an error: builds ErrorText, asks OnHandleException, and raises
    // EIniMasterException unless the handler marked it handled.
    void ReportError(std::string_view message, TIniMasterErrorType kind);

    const std::string& CurrentKey() const { return current_key_; }
    // The report and kind of the error being reported; kept when it is raised,
    // cleared when it is handled.
    const std::string& ErrorText() const { return error_text_; }
    TIniMasterErrorType ErrorKind() const { return error_kind_; }

protected:
    // Opens the store when AutoOpen is true.
    void Loaded() override;

private:
    friend class TIniValue;

    TIniValue& Select(std::string_view key, std::string default_text);
    void WriteDocument();
    std::string ErrorReport(std::string_view message) const;
    // Takes copies: the handler may select another key while it runs.
    void NotifyNotFound(std::string section, std::string key);

    std::unique_ptr<TMemIniFile> document_;
    std::string path_;
    bool auto_save_ = false;
    std::string file_name_ = "IniMaster.ini";
    bool open_ = false;
    bool auto_open_ = false;
    TIniValue value_;
    std::string current_section_;
    TIniValueNotFoundEvent on_not_found_;
    LineList default_content_;
    TIniMasterHandleException on_handle_exception_;
    std::string current_key_;
    std::string error_text_;
    TIniMasterErrorType error_kind_ = TIniMasterErrorType::ietNone;
    bool read_only_ = false;
};

}  // namespace quotary
