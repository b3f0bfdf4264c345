#include "app/background_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>

namespace quotary {

namespace {

// The pipe's end on which the child tells its status; -1 outside the child
// and once told.
int status_pipe = -1;

}  // namespace

int RunReleasingCaller(const std::function<int()>& work) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        return work();
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        return work();
    }
    if (child == 0) {
        ::close(ends[0]);
        status_pipe = ends[1];
        // The pipe closes as the child ends, and the caller reads its status.
        return work();
    }
    ::close(ends[1]);
    unsigned char told = 0;
    ssize_t got = 0;
    do {
        got = ::read(ends[0], &told, 1);
    } while (got < 0 && errno == EINTR);
    ::close(ends[0]);
    if (got == 1) {
        return told;
    }
    // The child ended without a word: its own status tells.
    int wait_status = 0;
    while (::waitpid(child, &wait_status, 0) < 0) {
        if (errno != EINTR) {
            return 1;
        }
    }
    return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 1;
}

void ReleaseCaller(int status) {
    if (status_pipe < 0) {
        return;
    }
    const auto told = static_cast<unsigned char>(status);
    while (::write(status_pipe, &told, 1) < 0 && errno == EINTR) {
    }
    ::close(status_pipe);
    status_pipe = -1;
    std::cout.flush();
    std::fflush(nullptr);
    // A caller that reads our output waits for its end, and a terminal that
    // closes would end us with SIGHUP.
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null >= 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::close(null);
    }
    ::setsid();
    // No folder of the caller's stays busy, e.g. for unmounting.
    [[maybe_unused]] const int changed = ::chdir("/");
}

}  // namespace quotary
