#include "runtime/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <utility>
#include <variant>

#include "runtime/exceptions.h"
#include "runtime/platform_texts.h"
#include "runtime/text.h"

namespace quotary {

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded.
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

BeforeReplaceHook& BeforeReplace() {
    static BeforeReplaceHook hook;
    return hook;
}

[[noreturn]] void FailCreate(const std::string& path, int os_error) {
    throw EFCreateError(FormatMessage(kFileCreateMessage, {path}), os_error);
}

// The folder part of a path, with its slash; empty for a bare name.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
    return path.substr(FolderOf(path).size());
}

// The folder part as a path to open or to put a name after: "./" for a bare
// name.
std::string FolderToUse(const std::string& path) {
    const std::string folder = FolderOf(path);
    return folder.empty() ? std::string("./") : folder;
}

// A temporary file of ours is hidden and named after its target.
std::string TemporaryName(const std::string& target) {
    return "." + NameOf(target) + ".";
}
constexpr std::size_t kTemporarySuffix = 6;  // what mkstemp fills in
constexpr std::time_t kStaleAfterSeconds = 60;

// Temporary files that an earlier save left behind when it was killed, older
// than a minute so that a save running at the same time keeps its own.
void RemoveStaleTemporaries(const std::string& target) {
    const std::string folder = FolderToUse(target);
    const std::string prefix = TemporaryName(target);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + kTemporarySuffix || !name.starts_with(prefix) ||
            !std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                         [](char c) { return std::isalnum(static_cast<unsigned char>(c)); })) {
            continue;
        }
        const std::string path = folder + std::string(name);
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && now - info.st_mtime > kStaleAfterSeconds) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
}

// Makes a new file's content reach the disk together with its name.
void SyncFolderOf(const std::string& target) {
    const std::string folder = FolderToUse(target);
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) {
        ::fsync(dir.get());
    }
}

}  // namespace

std::string TemporaryFileTemplate(const std::string& path) {
    return FolderOf(path) + TemporaryName(path) + std::string(kTemporarySuffix, 'X');
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

EFOpenError OpenError(const std::string& path, int os_error) {
    return EFOpenError(FormatMessage(kFileOpenMessage, {path}), os_error);
}

ByteBuffer ReadToEnd(int fd, const std::string& name) {
    ByteBuffer bytes;
    ReadToEnd(fd, name, bytes);
    return bytes;
}

void ReadToEnd(int fd, const std::string& name, ByteBuffer& bytes) {
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        // One more byte than the size, so that the read that meets the end
        // needs no further room.
        bytes.Reserve(static_cast<std::size_t>(info.st_size) + 1);
    }
    constexpr std::size_t kChunk = 1 << 16;
    for (;;) {
        bytes.Reserve(kChunk);
        const ssize_t got = ::read(fd, bytes.Spare(), bytes.SpareSize());
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw OpenError(name, errno);
        }
        if (got == 0) {
            return;
        }
        bytes.Commit(static_cast<std::size_t>(got));
    }
}

namespace {

// A regular file into a text: its size is known, so the text is sized once
// and each byte is zero-filled once before it is read.
std::string ReadRegularFile(int fd, const std::string& name) {
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        // One more byte than the size, so that the read that meets the end
        // needs no further room.
        bytes.reserve(static_cast<std::size_t>(info.st_size) + 1);
    }
    // Read until the end rather than trusting the size, so that a file that
    // grows while being read comes in whole as well.
    constexpr std::size_t kChunk = 1 << 20;
    for (;;) {
        if (bytes.capacity() - bytes.size() == 0) {
            bytes.reserve(bytes.capacity() + std::max(kChunk, bytes.capacity() / 2));
        }
        const std::size_t old_size = bytes.size();
        const std::size_t room = bytes.capacity() - old_size;
        bytes.resize(old_size + room);
        const ssize_t got = ::read(fd, bytes.data() + old_size, room);
        if (got < 0) {
            const int error = errno;
            bytes.resize(old_size);
            if (error == EINTR) {
                continue;
            }
            throw OpenError(name, error);
        }
        bytes.resize(old_size + static_cast<std::size_t>(got));
        if (got == 0) {
            break;
        }
    }
    return bytes;
}

}  // namespace

std::string ReadFileBytes(const std::string& path) {
    // Not blocking on open: a pipe named like the file must not hang the
    // program; only regular files are read.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        throw OpenError(path, errno);
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        throw OpenError(path, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        throw OpenError(path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    }
    return ReadRegularFile(file.get(), path);
}

std::variant<std::string, int> FileBehindLinks(const std::string& path) {
    constexpr int kMaxLinks = 40;
    std::string current = path;
    for (int hops = 0; hops < kMaxLinks; ++hops) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(current.c_str(), target, sizeof(target));
        if (length < 0) {
            // No link (or nothing at all): this is the file.
            return current;
        }
        const std::string next(target, static_cast<std::size_t>(length));
        current = next.starts_with('/') ? next : FolderOf(current) + next;
    }
    return ELOOP;
}

int ReplaceProblem(const std::string& path) {
    const auto resolved = FileBehindLinks(path);
    if (const int* error = std::get_if<int>(&resolved)) {
        return *error;
    }
    const std::string& target = std::get<std::string>(resolved);
    const std::string folder = FolderToUse(target);
    struct stat file {};
    const bool exists = ::lstat(target.c_str(), &file) == 0;
    if (exists && S_ISDIR(file.st_mode)) {
        return EISDIR;
    }
    // A file its owner made read-only keeps its content, although its folder
    // would let a new file take its name. A mode that lets nobody write says
    // so also to root, whom the access check always lets through.
    if (exists && (file.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return EACCES;
    }
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        return errno;
    }
    // The new content goes to a new file in the folder, renamed over the old.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return errno;
    }
    // In a sticky folder only the owner of a file, or of the folder, may
    // replace it.
    struct stat dir {};
    if (exists && ::stat(folder.c_str(), &dir) == 0 && (dir.st_mode & S_ISVTX) != 0 &&
        ::geteuid() != 0 && file.st_uid != ::geteuid() && dir.st_uid != ::geteuid()) {
        return EPERM;
    }
    return 0;
}

void WriteFileAtomically(const std::string& path, std::string_view bytes) {
    const auto resolved = FileBehindLinks(path);
    if (const int* error = std::get_if<int>(&resolved)) {
        FailCreate(path, *error);
    }
    const std::string& target = std::get<std::string>(resolved);
    if (const int problem = ReplaceProblem(target)) {
        FailCreate(path, problem);
    }
    RemoveStaleTemporaries(target);
    std::string temp_name = TemporaryFileTemplate(target);
    FileDescriptor temp(::mkstemp(temp_name.data()));
    if (temp.get() < 0) {
        FailCreate(path, errno);
    }
    // A replaced file keeps its owner where we may set it, and its permissions;
    // a new one gets the usual ones.
    struct stat info {};
    mode_t mode = 0666;
    if (::stat(target.c_str(), &info) == 0) {
        mode = info.st_mode & 07777;
        [[maybe_unused]] const int owned = ::fchown(temp.get(), info.st_uid, info.st_gid);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode &= ~mask;
    }
    const bool written = ::fchmod(temp.get(), mode) == 0 && WriteAll(temp.get(), bytes) &&
                         ::fsync(temp.get()) == 0 && temp.Close();
    if (written && BeforeReplace()) {
        BeforeReplace()(temp_name);
    }
    if (!written || ::rename(temp_name.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp_name.c_str());
        FailCreate(path, error);
    }
    SyncFolderOf(target);
}

void SetBeforeReplaceHookForTesting(BeforeReplaceHook hook) {
    BeforeReplace() = std::move(hook);
}

std::string WithTrailingSlash(std::string folder) {
    if (!folder.empty() && !folder.ends_with('/')) {
        folder += '/';
    }
    return folder;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

namespace {

std::string& ProgramInvocation() {
    static std::string invocation;
    return invocation;
}

// The folder part of a path to a file, without its trailing slash.
std::string FolderOfFile(const std::string& path) {
    const std::string folder = FolderOf(path);
    return folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
}

// The real path of an executable file, or nothing.
std::optional<std::string> RealExecutable(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr || ::access(resolved, X_OK) != 0 ||
        DirectoryExists(resolved)) {
        return std::nullopt;
    }
    return std::string(resolved);
}

}  // namespace

void SetProgramInvocation(const char* argv0) {
    ProgramInvocation() = argv0 != nullptr ? argv0 : "";
}

std::string ExecutableDirFrom(const std::string& self_link, const std::string& invocation,
                              const char* search_path) {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(self_link.c_str(), buffer, sizeof(buffer) - 1);
    if (length > 0) {
        return FolderOfFile(std::string(buffer, static_cast<std::size_t>(length)));
    }
    // No /proc: the program as it was started, by its path or through PATH.
    if (invocation.empty()) {
        return "";
    }
    if (invocation.find('/') != std::string::npos) {
        const auto program = RealExecutable(invocation);
        return program ? FolderOfFile(*program) : "";
    }
    std::string_view folders = search_path != nullptr ? search_path : "";
    while (!folders.empty()) {
        const std::size_t colon = std::min(folders.find(':'), folders.size());
        const std::string folder(folders.substr(0, colon));
        folders.remove_prefix(std::min(colon + 1, folders.size()));
        if (const auto program =
                RealExecutable((folder.empty() ? "." : folder) + "/" + invocation)) {
            return FolderOfFile(*program);
        }
    }
    return "";
}

std::string ExecutableDir() {
    return ExecutableDirFrom("/proc/self/exe", ProgramInvocation(), std::getenv("PATH"));
}

}  // namespace quotary
