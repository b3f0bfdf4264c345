#include "cli/filter_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "runtime/file_io.h"

namespace quotary::cli {

namespace {

// Written by the signal handler, which may make async-signal-safe calls only.
char g_shortened_message[512];
std::size_t g_shortened_length = 0;

extern "C" void OnFilterInputShortened(int) {
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, g_shortened_message, g_shortened_length);
    ::_exit(1);
}

// A mapped file that another program shortens raises SIGBUS on access.
void EndQuietlyWhenShortened(const std::string& name) {
    const std::string message = "quotary-cli: " + name + ": file changed while being read\n";
    g_shortened_length = std::min(message.size(), sizeof(g_shortened_message));
    std::memcpy(g_shortened_message, message.data(), g_shortened_length);
    struct sigaction action {};
    action.sa_handler = OnFilterInputShortened;
    ::sigaction(SIGBUS, &action, nullptr);
}

}  // namespace

FilterInput::FilterInput(const std::string& file)
    : fd_(file == "-" ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC)),
      owned_(file != "-"),
      name_(NameOf(file)) {
    if (fd_ < 0) {
        throw OpenError(file, errno);
    }
}

std::string FilterInput::NameOf(const std::string& file) {
    return file == "-" ? "standard input" : file;
}

FilterInput::~FilterInput() {
    if (owned_) {
        ::close(fd_);
    }
}

bool FilterInput::IsRegularFile() const {
    struct stat info {};
    return ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
}

FileContent FilterInput::ReadWhole() const {
    FileContent content = FileContent::FromDescriptor(fd_, name_);
    if (content.IsMapped()) {
        EndQuietlyWhenShortened(name_);
    }
    return content;
}

}  // namespace quotary::cli
