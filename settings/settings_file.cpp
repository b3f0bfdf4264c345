#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "inistore/mem_ini_file.h"
#include "runtime/file_io.h"

namespace quotary {

std::string SettingsFolder() {
    return WithTrailingSlash(ExecutableDir());
}

std::optional<std::string> SettingsFilePath() {
    const std::string folder = SettingsFolder();
    if (folder.empty()) {
        return std::nullopt;
    }
    return folder + std::string(kSettingsFileName);
}

const LineList& DefaultSettingsContent() {
    static const LineList content = {
        "[Config]",
        "LastName=MyString",
        "LastFile=",
        "AutoLoadFile=True",
        "CommentStyle=0",
        "PrefixOffset=2",
        "BuildAs=0",
        "",
        "[CommentStyles]",
        "CSName1=Standard single line { %s }",
        "CSSingleLine1=True",
        "CSCommentString1={ %s }",
        "CSFirstLine1=",
        "CSLastLine1=",
        "CSName2=Standard multi line (* 80 ---- *)",
        "CSSingleLine2=False",
        "CSCommentString2=",
        "CSFirstLine2=(*---------------------------------------------------------------------------"
        "----",
        "CSLastLine2=------------------------------------------------------------------------------"
        "-*)",
    };
    return content;
}

std::optional<std::string> SettingsFileProblem(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return errno == ENOENT ? std::nullopt : std::optional<std::string>(std::strerror(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        return std::strerror(EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        return "not a regular file";
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxIniFileSize) {
        return "larger than 16 MiB, so it is no settings file";
    }
    // Opened, not read: whether the store may read it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return std::strerror(errno);
    }
    ::close(fd);
    return std::nullopt;
}

bool ConfigureSettingsStore(TIniMaster& store, const std::string& file_path,
                            SettingsAccess access) {
    const std::size_t slash = file_path.rfind('/');
    const std::string folder = slash == std::string::npos ? "./" : file_path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? file_path : file_path.substr(slash + 1);
    store.Load([&] {
        if (DirectoryExists(folder)) {
            store.SetFileName(name);
            store.SetPath(folder);
        } else {
            store.SetFileName(file_path);
        }
        store.SetAutoOpen(true);
        store.SetAutoSave(access == SettingsAccess::ReadWrite);
        store.SetReadOnly(access == SettingsAccess::ReadOnly);
        store.SetDefaultContent(DefaultSettingsContent());
        store.SetOnHandleException(IniMasterHandleException);
    });
    return store.IsOpen();
}

void IniMasterHandleException(TIniMaster& sender, TIniMasterErrorType kind, bool& handled) {
    if (kind == TIniMasterErrorType::ietReadSectionMissing) {
        sender.CreateSection(sender.CurrentSection());
        handled = true;
    }
}

}  // namespace quotary
