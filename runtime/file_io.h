#pragma once
// File system services: whole-file reads, safe whole-file writes, existence
// tests and the program's own folder.

#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/byte_buffer.h"
#include "runtime/exceptions.h"
#include "runtime/work_progress.h"

namespace quotary {

// Reads the whole file in one piece. Raises EFOpenError
// "Datei %s kann nicht geöffnet werden" when it cannot be opened or read, or
// is no regular file (a folder, a pipe, a device).
std::string ReadFileBytes(const std::string& path);
// The same in pieces, telling `progress` of each (in bytes).
std::string ReadFileBytes(const std::string& path, WorkProgress& progress);
// The error for a file that cannot be opened or read, naming it.
EFOpenError OpenError(const std::string& path, int os_error);

// Writes all the bytes, going on after interruptions by signals; false with
// errno set when a write fails.
bool WriteAll(int fd, std::string_view bytes);

// Reads an open descriptor up to its end (standard input, a pipe) in time
// linear in its size; raises EFOpenError naming `name` when a read fails and
// std::bad_alloc when the bytes do not fit in memory.
ByteBuffer ReadToEnd(int fd, const std::string& name);
// The same, appending to `bytes`: several inputs read into one block.
void ReadToEnd(int fd, const std::string& name, ByteBuffer& bytes);

// Replaces the file's content so that the file on disk always holds either the
// old or the new bytes: the new bytes go to a hidden temporary file of ours in
// the same folder (".NAME.XXXXXX"), are flushed, and the temporary file is
// renamed over the old one, which is then made lasting by flushing the folder.
// A symbolic link is followed to the file it names, existing or not, and
// stays a link; the file keeps its owner where that may be set, and its
// permissions. A file the process may not write, or whose mode lets nobody
// write it (whatever the process may), is refused before anything is
// written. Temporary files that earlier saves left behind when killed are
// removed once they are a minute old. Raises EFCreateError "Datei %s kann
// nicht erstellt werden" on failure and leaves the old file untouched.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// The pattern, for mkstemp, of the temporary files WriteFileAtomically makes
// beside `path` (".NAME.XXXXXX"), which its clean-up knows them by.
std::string TemporaryFileTemplate(const std::string& path);

// The system's error number that WriteFileAtomically would meet before writing
// anything (a read-only file, also for root; a folder that takes no new file;
// a sticky folder holding another user's file; a loop of links), or 0 when
// nothing stands in the way that can be known beforehand.
int ReplaceProblem(const std::string& path);

// The file a path names once symbolic links are followed (also to a file that
// does not exist), or the error number of a loop of links.
std::variant<std::string, int> FileBehindLinks(const std::string& path);

// Test seam: called by WriteFileAtomically once the new bytes are flushed to
// the temporary file and before it replaces the old one. A hook that raises
// stands for an interruption at that point: the error propagates and the
// temporary file stays behind, as after a crash. Empty (no hook) by default.
using BeforeReplaceHook = std::function<void(const std::string& temp_path)>;
void SetBeforeReplaceHookForTesting(BeforeReplaceHook hook);

// A folder's name ending with "/"; an empty name stays empty.
std::string WithTrailingSlash(std::string folder);

// True for an existing file that is not a folder.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// Folder of the running executable, without a trailing "/"; empty when it
// cannot be found out.
std::string ExecutableDir();
// Where the program was started from (argv[0]): ExecutableDir's way to the
// folder when /proc is not there. Called once by each program's main.
void SetProgramInvocation(const char* argv0);
// ExecutableDir from a /proc link, argv[0] and PATH given.
std::string ExecutableDirFrom(const std::string& self_link, const std::string& invocation,
                              const char* search_path);

}  // namespace quotary
