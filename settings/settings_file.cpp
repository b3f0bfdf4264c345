#include "settings/settings_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "inistore/mem_ini_file.h"
#include "runtime/file_io.h"

namespace quotary {

namespace {

// Folders that a package or an administrator fills: a run by root, who may
// write there, must not leave a settings file that every user then meets
// and cannot write.
bool IsSystemProgramFolder(const std::string& folder) {
    static const char* const kSystemFolders[] = {
        "/bin",           "/sbin",           "/usr/bin",   "/usr/sbin",
        "/usr/local/bin", "/usr/local/sbin", "/usr/games", "/usr/local/games",
    };
    std::error_code ignored;
    const std::string real = std::filesystem::weakly_canonical(folder, ignored).string();
    for (const char* system : kSystemFolders) {
        if (real == std::filesystem::weakly_canonical(system, ignored).string()) {
            return true;
        }
    }
    return false;
}

// Whether a new file can be made in the folder, tried rather than read from
// the permission bits, which tell nothing for root or on a file system that
// refuses new files (/proc, a read-only mount). The probe bears the name of
// the save's temporary files, whose clean-up takes one that a crash left.
bool FolderTakesNewFile(const std::string& folder) {
    std::string probe = TemporaryFileTemplate(folder + std::string(kSettingsFileName));
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

bool TakesSettingsBesideProgram(const std::string& folder) {
    const std::string path = folder + std::string(kSettingsFileName);
    struct stat entry {};
    // Any entry of that name is the settings file, usable or not: the
    // window tells what stands in its way rather than quietly using another.
    if (::lstat(path.c_str(), &entry) == 0) {
        return true;
    }
    return ReplaceProblem(path) == 0 && !IsSystemProgramFolder(folder) &&
           FolderTakesNewFile(folder);
}

// The user's home folder: $HOME, else the user database's entry.
std::string HomeFolder(const char* home) {
    if (home != nullptr && *home == '/') {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

// $XDG_CONFIG_HOME when it is an absolute path (the base directory rules
// ignore a relative one), else ~/.config; empty without a home folder.
std::string ConfigHome(const char* config_home, const char* home) {
    if (config_home != nullptr && *config_home == '/') {
        return config_home;
    }
    const std::string home_folder = HomeFolder(home);
    return home_folder.empty() ? std::string() : WithTrailingSlash(home_folder) + ".config";
}

}  // namespace

std::string SettingsFolderFor(const std::string& program_folder, const char* config_home,
                              const char* home) {
    const std::string beside = WithTrailingSlash(program_folder);
    if (!beside.empty() && TakesSettingsBesideProgram(beside)) {
        return beside;
    }
    const std::string config = ConfigHome(config_home, home);
    if (config.empty()) {
        return beside;
    }
    return WithTrailingSlash(config) + "quotary/";
}

std::string SettingsFolder() {
    return SettingsFolderFor(ExecutableDir(), std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}

bool MakeSettingsFolder(const std::string& folder) {
    if (folder.empty()) {
        return false;
    }
    std::string made;
    std::size_t from = 0;
    while (from < folder.size()) {
        const std::size_t slash = folder.find('/', from + 1);
        made = folder.substr(0, slash);
        from = slash == std::string::npos ? folder.size() : slash;
        if (!made.empty() && ::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return DirectoryExists(folder);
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
