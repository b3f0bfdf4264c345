#include "cli/filter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>

#include "cli/output_writer.h"
#include "generator/comment.h"
#include "generator/comment_check.h"
#include "generator/declaration.h"
#include "generator/refusal.h"
#include "runtime/exceptions.h"
#include "runtime/file_io.h"
#include "runtime/mapped_file.h"
#include "runtime/line_splitter.h"
#include "runtime/stream_line_splitter.h"
#include "runtime/text.h"

namespace quotary::cli {

namespace {

struct OutOfMemory {
    std::string doing;
};

int Fail(std::string_view message) {
    // The window's messages break their line with CR LF; a terminal wants LF.
    std::cerr << "quotary-cli: ";
    for (std::size_t pos = 0;;) {
        const std::size_t line_break = message.find("\r\n", pos);
        std::cerr << message.substr(pos, line_break - pos);
        if (line_break == std::string_view::npos) {
            break;
        }
        std::cerr << '\n';
        pos = line_break + 2;
    }
    std::cerr << '\n';
    return 1;
}

std::string InputName(const std::string& file) { return file == "-" ? "standard input" : file; }

// The input's descriptor, closed when it goes unless it is standard input.
class Input {
public:
    explicit Input(const std::string& file)
        : fd_(file == "-" ? STDIN_FILENO : ::open(file.c_str(), O_RDONLY | O_CLOEXEC)),
          owned_(file != "-") {
        if (fd_ < 0) {
            throw OpenError(file, errno);
        }
    }
    ~Input() {
        if (owned_) {
            ::close(fd_);
        }
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    int fd() const { return fd_; }
    bool IsRegularFile() const {
        struct stat info {};
        return ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
    }

private:
    int fd_;
    bool owned_;
};

// A mapped input that another program shortens while we read it raises
// SIGBUS: end with a message instead of a crash. Only async-signal-safe calls.
char g_shortened_message[512];
std::size_t g_shortened_length = 0;

extern "C" void OnInputShortened(int) {
    [[maybe_unused]] const ssize_t written =
        ::write(STDERR_FILENO, g_shortened_message, g_shortened_length);
    ::_exit(1);
}

void ReportShortenedInputAs(const std::string& name) {
    const std::string message = "quotary-cli: " + name + ": file changed while being read\n";
    g_shortened_length = std::min(message.size(), sizeof(g_shortened_message));
    std::memcpy(g_shortened_message, message.data(), g_shortened_length);
    struct sigaction action {};
    action.sa_handler = OnInputShortened;
    ::sigaction(SIGBUS, &action, nullptr);
}

// Each stage names what the filter was doing should memory run out in it.
template <class Stage>
auto InStage(std::string_view doing, Stage&& stage) {
    try {
        return stage();
    } catch (const std::bad_alloc&) {
        throw OutOfMemory{std::string(doing)};
    }
}

// The comment text, checked to stay a comment. It is built from the input's
// bytes directly, so that it is the one copy of the input held besides the
// input itself.
std::string CommentFor(std::string_view bytes, const TCommentStyle& style) {
    std::string comment = CommentText(LoadedTextArgument(bytes), style);
    RequireCompleteComment(comment);
    return comment;
}

// A pipe or device is filtered as its bytes arrive, in constant memory.
int FilterStream(const Input& input, const std::string& name, const CliOptions& options,
                 const Request& request) {
    try {
        StreamLineSplitter lines(input.fd(), name);
        lines.DropLeading(kByteOrderMark);
        // Any byte at all makes at least one line.
        if (auto refusal = RefusalOf(!lines.AtEnd(), request.name)) {
            return Fail(*refusal);
        }
        InStage("reading the input", [&] {
            StreamLineWriter out(STDOUT_FILENO, options.crlf ? "\r\n" : "\n");
            WriteDeclaration(lines, DeclarationFormOf(request.build_as, request.name),
                             request.prefix, out);
            out.Flush();
        });
    } catch (const EFOpenError& e) {
        return Fail(name + ": " + std::strerror(e.OsError()));
    } catch (const EFileError& e) {
        return Fail(std::string("write error: ") + std::strerror(e.OsError()));
    }
    return 0;
}

// A file is mapped; and a comment, which comes first but holds the whole
// text, needs all of a stream's bytes before anything is written.
int FilterWhole(const Input& input, const std::string& name, const CliOptions& options,
                const Request& request) {
    std::optional<FileContent> content;
    try {
        InStage("reading the input",
                [&] { content.emplace(FileContent::FromDescriptor(input.fd(), name)); });
    } catch (const EFileError& e) {
        return Fail(name + ": " + std::strerror(e.OsError()));
    }
    if (content->IsMapped()) {
        ReportShortenedInputAs(name);
    }
    const std::string_view bytes = WithoutByteOrderMark(content->Bytes());
    // Any byte at all makes at least one line.
    if (auto refusal = RefusalOf(!bytes.empty(), request.name)) {
        return Fail(*refusal);
    }

    // The comment comes first in the output but may fail: build it before
    // anything is written, so a faulty template leaves standard output empty.
    std::string comment;
    if (request.comment) {
        try {
            comment = InStage("building the comment",
                              [&] { return CommentFor(bytes, *request.comment); });
        } catch (const EConvertError& e) {
            return Fail(e.what());
        }
    }

    try {
        InStage("writing the declaration", [&] {
            StreamLineWriter out(STDOUT_FILENO, options.crlf ? "\r\n" : "\n");
            if (request.comment) {
                WriteCommentLines(comment, out);
            }
            // Straight from the file's bytes to the output: no line list in between.
            FileLineSplitter lines(bytes);
            WriteDeclaration(lines, DeclarationFormOf(request.build_as, request.name),
                             request.prefix, out);
            out.Flush();
        });
    } catch (const EFileError& e) {
        return Fail(std::string("write error: ") + std::strerror(e.OsError()));
    }
    return 0;
}

int RunStages(const CliOptions& options, const Request& request) {
    const std::string name = InputName(options.input_file);
    std::optional<Input> input;
    try {
        input.emplace(options.input_file);
    } catch (const EFileError& e) {
        return Fail(name + ": " + std::strerror(e.OsError()));
    }
    if (!input->IsRegularFile() && !request.comment) {
        return FilterStream(*input, name, options, request);
    }
    return FilterWhole(*input, name, options, request);
}

}  // namespace

int RunFilter(const CliOptions& options, const Request& request) {
    try {
        return RunStages(options, request);
    } catch (const OutOfMemory& e) {
        return Fail("out of memory while " + e.doing);
    }
}

}  // namespace quotary::cli
