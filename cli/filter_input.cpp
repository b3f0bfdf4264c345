#include "cli/filter_input.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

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

}  // namespace

FileContent ReadFilterInput(const std::string& file) {
    return file == "-" ? FileContent::FromDescriptor(STDIN_FILENO, "-") : FileContent::Open(file);
}

std::string FilterInputName(const std::string& file) {
    return file == "-" ? "standard input" : file;
}

void EndQuietlyWhenShortened(const std::string& name) {
    const std::string message = "quotary-cli: " + name + ": file changed while being read\n";
    g_shortened_length = std::min(message.size(), sizeof(g_shortened_message));
    std::memcpy(g_shortened_message, message.data(), g_shortened_length);
    struct sigaction action {};
    action.sa_handler = OnFilterInputShortened;
    ::sigaction(SIGBUS, &action, nullptr);
}

}  // namespace quotary::cli
