/*
 * Runs a program with its three standard streams on pipes and serves them all from one poll loop,
 * so that neither side can block the other on a full pipe. The loop ends when the pipes are
 * closed, the child is found to have ended, or the deadline passes. After that the child is reaped
 * if it was not already, and killed first if the time is up. A result with started false means
 * that no child was made.
 */
#include "runtime/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstddef>

extern char** environ;

namespace quotary {

namespace {

class Pipe {
public:
    Pipe() {
        // Close-on-exec keeps these descriptors out of the child, which gets only the dup2 copies.
        // If it inherited the write end of its own input, it would never see that input end.
        if (::pipe2(ends_, O_CLOEXEC) != 0) {
            ends_[0] = ends_[1] = -1;
        }
    }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool Made() const { return ends_[0] >= 0; }
    int Read() const { return ends_[0]; }
    int Write() const { return ends_[1]; }
    void CloseRead() { Close(ends_[0]); }
    void CloseWrite() { Close(ends_[1]); }

private:
    static void Close(int& end) {
        if (end >= 0) {
            ::close(end);
            // The -1 makes a second close harmless, makes poll skip the entry, and lets the loop
            // in RunChild see that this end is done.
            end = -1;
        }
    }
    int ends_[2];
};

// Whether the child has ended; its status goes to `outcome`.
bool Reaped(pid_t child, ChildOutcome& outcome, int options) {
    int wait_status = 0;
    pid_t got;
    do {
        got = ::waitpid(child, &wait_status, options);
    } while (got < 0 && errno == EINTR);
    // With WNOHANG waitpid gives 0 while the child still runs, which counts as not ended and
    // leaves the outcome untouched.
    if (got != child) {
        return false;
    }
    outcome.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    return true;
}

}  // namespace

ChildOutcome RunChild(const std::vector<std::string>& arguments, const std::string& input,
                      int seconds) {
    ChildOutcome outcome;
    Pipe in, out, err;
    if (arguments.empty() || !in.Made() || !out.Made() || !err.Made()) {
        return outcome;
    }
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, in.Read(), STDIN_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, out.Write(), STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(&actions, err.Write(), STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return outcome;
    }
    outcome.started = true;
    // The parent must give up its copies of the child's ends: while it held a write end itself,
    // reading the output would never reach the end.
    in.CloseRead();
    out.CloseWrite();
    err.CloseWrite();
    // A child that stops reading must not make us wait on a full pipe.
    ::fcntl(in.Write(), F_SETFL, O_NONBLOCK);
    // A child that ends before reading all of it must not end us.
    struct sigaction ignore_pipe = {};
    ignore_pipe.sa_handler = SIG_IGN;
    struct sigaction old_pipe_action = {};
    ::sigaction(SIGPIPE, &ignore_pipe, &old_pipe_action);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::size_t written = 0;
    // Closing at once tells the child that there is no input; the loop closes this end only after
    // a write.
    if (input.empty()) {
        in.CloseWrite();
    }
    bool ended = false;
    while (out.Read() >= 0 || err.Read() >= 0 || in.Write() >= 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            outcome.timed_out = true;
            break;
        }
        pollfd watched[3] = {
            {out.Read(), POLLIN, 0}, {err.Read(), POLLIN, 0}, {in.Write(), POLLOUT, 0}};
        // Once the child itself has ended, a process it left behind may hold
        // its output open for as long as it lives: wait no more for that.
        const int wait_ms = ended ? 0 : static_cast<int>(std::min<long long>(left.count(), 100));
        const int ready = ::poll(watched, 3, wait_ms);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if (ready <= 0) {
            if (ended) {
                break;
            }
            ended = Reaped(child, outcome, WNOHANG);
            continue;
        }
        auto drain = [](Pipe& pipe, const pollfd& fd, std::string& into) {
            // Any event leads to a read, a hang-up without data too: the read then returns 0 and
            // the end is closed. One read per turn lets output, error and input take turns.
            if (fd.revents == 0) {
                return;
            }
            char buffer[65536];
            const ssize_t got = ::read(pipe.Read(), buffer, sizeof buffer);
            if (got > 0) {
                into.append(buffer, static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                pipe.CloseRead();
            }
        };
        drain(out, watched[0], outcome.output);
        drain(err, watched[1], outcome.error);
        if (watched[2].revents != 0) {
            const ssize_t put = ::write(in.Write(), input.data() + written, input.size() - written);
            if (put > 0) {
                written += static_cast<std::size_t>(put);
            }
            // A full pipe or an interrupted call is tried again on a later turn. Other errors,
            // such as EPIPE from a child that stopped reading, end the input, as does the last
            // byte written.
            if ((put < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) {
                in.CloseWrite();
            }
        }
    }
    // A child may close its output and go on running, so it is given the rest of the time here.
    // After a timeout in the loop above the deadline has passed and this wait is skipped.
    bool reaped = ended;
    while (!reaped && std::chrono::steady_clock::now() < deadline) {
        reaped = Reaped(child, outcome, WNOHANG);
        if (!reaped) {
            ::usleep(10000);
        }
    }
    if (!reaped) {
        outcome.timed_out = true;
        ::kill(child, SIGKILL);
        // This wait blocks, so that the killed child does not stay behind as a zombie. It may have
        // exited by itself just before the signal, hence the status is set to -1 afterwards.
        Reaped(child, outcome, 0);
        outcome.status = -1;
    }
    ::sigaction(SIGPIPE, &old_pipe_action, nullptr);
    return outcome;
}

}  // namespace quotary
