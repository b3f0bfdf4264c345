#pragma once
// File system services: whole-file reads, safe whole-file writes, existence
// tests and the program's own folder.

#include <functional>
#include <string>
#include <string_view>

#include "runtime/byte_buffer.h"
#include "runtime/exceptions.h"

namespace quotary {

// Reads the whole file in one piece. Raises EFOpenError
// "Datei %s kann nicht geöffnet werden" when it cannot be opened or read, or
// is no regular file (a folder, a pipe, a device).
std::string ReadFileBytes(const std::string& path);
// The error for a file that cannot be opened or read, naming it.
EFOpenError OpenError(const std::string& path, int os_error);

// Writes all the bytes, going on after interruptions by signals; false with
// errno set when a write fails.
bool WriteAll(int fd, std::string_view bytes);

// Reads an open descriptor up to its end (standard input, a pipe) in time
// linear in its size; raises EFOpenError naming `name` when a read fails and
// std::bad_alloc when the bytes do not fit in memory.
ByteBuffer ReadToEnd(int fd, const std::string& name);

// Replaces the file's content so that the file on disk always holds either the
// old or the new bytes: the new bytes go to a temporary file in the same
// folder, are flushed, and the temporary file is renamed over the old one.
// Raises EFCreateError "Datei %s kann nicht erstellt werden" on failure and
// leaves the old file untouched.
void WriteFileAtomically(const std::string& path, std::string_view bytes);

// Test seam: called by WriteFileAtomically once the new bytes are flushed to
// the temporary file and before it replaces the old one. A hook that raises
// stands for an interruption at that point: the error propagates and the
// temporary file stays behind, as after a crash. Empty (no hook) by default.
using BeforeReplaceHook = std::function<void(const std::string& temp_path)>;
void SetBeforeReplaceHookForTesting(BeforeReplaceHook hook);

// True for an existing file that is not a folder.
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// Folder of the running executable, without a trailing "/".
std::string ExecutableDir();

}  // namespace quotary
