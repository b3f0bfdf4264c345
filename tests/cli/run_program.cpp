#include "run_program.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

#include "runtime/file_io.h"

extern char** environ;

namespace quotary::testing {

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Copies a file into a pipe and closes it, on a thread of its own, so that
// the program may write while it reads.
class PipeFeeder {
public:
    explicit PipeFeeder(const std::string& path) {
        if (::pipe2(ends_, O_CLOEXEC) != 0) {
            throw std::runtime_error("no pipe");
        }
        feeding_ = std::thread([this, path] {
            // A program that ends before it has read everything: the write
            // fails instead of ending the tests.
            sigset_t pipe_signal;
            sigemptyset(&pipe_signal);
            sigaddset(&pipe_signal, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
            const int source = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            std::vector<char> block(1 << 16);
            for (ssize_t got; (got = ::read(source, block.data(), block.size())) > 0;) {
                if (!WriteAll(ends_[1],
                              std::string_view(block.data(), static_cast<std::size_t>(got)))) {
                    break;
                }
            }
            ::close(source);
            ::close(ends_[1]);
        });
    }
    ~PipeFeeder() {
        ::close(ends_[0]);
        feeding_.join();
    }
    int ReadEnd() const { return ends_[0]; }

private:
    int ends_[2] = {-1, -1};
    std::thread feeding_;
};

}  // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input, Connection connection) {
    // Files rather than pipes unless asked: nothing can block however much
    // either side writes.
    char dir_template[] = "/tmp/quotary-run-XXXXXX";
    const std::string dir = ::mkdtemp(dir_template);
    const std::string out = dir + "/out", err = dir + "/err";
    std::string in = connection.input_file;
    if (in.empty()) {
        in = dir + "/in";
        std::ofstream(in, std::ios::binary) << input;
    }
    std::optional<PipeFeeder> feeder;
    if (connection.input_through_pipe) {
        feeder.emplace(in);
    }

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const char* const out_path = connection.keep_output ? out.c_str() : "/dev/null";

    // fork rather than posix_spawn: a child made by the latter counts the
    // test's own peak memory as its own.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only calls that are safe in the child of a process with threads.
        const int stdin_fd = feeder ? feeder->ReadEnd() : ::open(in.c_str(), O_RDONLY);
        const int stdout_fd = ::open(out_path, O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int stderr_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (stdin_fd < 0 || stdout_fd < 0 || stderr_fd < 0 || ::dup2(stdin_fd, 0) < 0 ||
            ::dup2(stdout_fd, 1) < 0 || ::dup2(stderr_fd, 2) < 0) {
            ::_exit(127);
        }
        ::execve(program.c_str(), argv.data(), environ);
        ::_exit(127);
    }
    if (pid < 0) {
        throw std::runtime_error("cannot start " + program);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    feeder.reset();

    ProgramResult result;
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.peak_kib = usage.ru_maxrss;
    result.minor_faults = usage.ru_minflt;
    result.out = Slurp(out);
    result.err = Slurp(err);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    return result;
}

}  // namespace quotary::testing
