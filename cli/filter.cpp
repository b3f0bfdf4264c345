#include "cli/filter.h"

#include <unistd.h>

#include <cstring>
#include <iostream>

#include "cli/output_writer.h"
#include "generator/comment.h"
#include "generator/declaration.h"
#include "generator/refusal.h"
#include "runtime/exceptions.h"
#include "runtime/file_io.h"

namespace quotary::cli {

namespace {

int Fail(std::string_view message) {
    std::string text(message);
    // The window's messages break their line with CR LF; a terminal wants LF.
    for (std::size_t pos = 0; (pos = text.find("\r\n", pos)) != std::string::npos;) {
        text.replace(pos, 2, "\n");
    }
    std::cerr << "quotary-cli: " << text << '\n';
    return 1;
}

// The file's bytes live only inside this function, so that they are freed as
// soon as the lines are split off.
LineList ReadInputLines(const std::string& file) {
    const std::string bytes =
        file == "-" ? ReadAllBytes(STDIN_FILENO, "-") : ReadFileBytes(file);
    return LineList::FromFileBytes(bytes);
}

}  // namespace

std::optional<TCommentStyle> CommentStyleFromOptions(const CliOptions& options) {
    if (options.comment_template) {
        return TCommentStyle{"", true, *options.comment_template, "", ""};
    }
    if (options.first_line || options.last_line) {
        return TCommentStyle{"", false, "", options.first_line.value_or(""),
                             options.last_line.value_or("")};
    }
    return std::nullopt;
}

int RunFilter(const CliOptions& options, const Request& request) {
    LineList input;
    try {
        input = ReadInputLines(options.input_file);
    } catch (const EFileError& e) {
        const std::string name = options.input_file == "-" ? "standard input" : options.input_file;
        return Fail(name + ": " + std::strerror(e.OsError()));
    }
    if (auto refusal = RefusalOf(input.Text(), request.name)) {
        return Fail(*refusal);
    }

    // The comment comes first in the output but may fail: build it before
    // anything is written, so a faulty template leaves standard output empty.
    LineList comment;
    if (request.comment) {
        try {
            comment = CommentLines(CommentText(input, *request.comment));
        } catch (const EConvertError& e) {
            return Fail(e.what());
        }
    }

    try {
        StreamLineWriter out(STDOUT_FILENO, options.crlf ? "\r\n" : "\n");
        out.WriteLines(comment);
        WriteDeclaration(input, DeclarationFormOf(request.build_as, request.name), request.prefix,
                         out);
        out.Flush();
    } catch (const EFileError& e) {
        return Fail(std::string("write error: ") + std::strerror(e.OsError()));
    }
    return 0;
}

}  // namespace quotary::cli
