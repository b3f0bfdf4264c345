#include "cli/filter.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <iostream>

#include "cli/output_writer.h"
#include "generator/comment.h"
#include "generator/declaration.h"
#include "generator/refusal.h"
#include "runtime/exceptions.h"
#include "runtime/mapped_file.h"
#include "runtime/line_splitter.h"
#include "runtime/text.h"

namespace quotary::cli {

namespace {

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

FileContent ReadInput(const std::string& file) {
    return file == "-" ? FileContent::FromDescriptor(STDIN_FILENO, "-") : FileContent::Open(file);
}

std::string InputName(const std::string& file) { return file == "-" ? "standard input" : file; }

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

}  // namespace

int RunFilter(const CliOptions& options, const Request& request) {
    std::optional<FileContent> content;
    try {
        content.emplace(ReadInput(options.input_file));
    } catch (const EFileError& e) {
        return Fail(InputName(options.input_file) + ": " + std::strerror(e.OsError()));
    }
    if (content->IsMapped()) {
        ReportShortenedInputAs(InputName(options.input_file));
    }
    const std::string_view bytes = WithoutByteOrderMark(content->Bytes());
    // Any byte at all makes at least one line.
    if (auto refusal = RefusalOf(!bytes.empty(), request.name)) {
        return Fail(*refusal);
    }

    // The comment comes first in the output but may fail: build it before
    // anything is written, so a faulty template leaves standard output empty.
    LineList comment;
    if (request.comment) {
        try {
            comment = CommentLines(CommentText(LineList::FromFileBytes(bytes), *request.comment));
        } catch (const EConvertError& e) {
            return Fail(e.what());
        }
    }

    try {
        StreamLineWriter out(STDOUT_FILENO, options.crlf ? "\r\n" : "\n");
        out.WriteLines(comment);
        // Straight from the file's bytes to the output: no line list in between.
        FileLineSplitter lines(bytes);
        WriteDeclaration(lines, DeclarationFormOf(request.build_as, request.name), request.prefix,
                         out);
        out.Flush();
    } catch (const EFileError& e) {
        return Fail(std::string("write error: ") + std::strerror(e.OsError()));
    }
    return 0;
}

}  // namespace quotary::cli
