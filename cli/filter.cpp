#include "cli/filter.h"

#include <unistd.h>

#include <new>
#include <optional>

#include "cli/failure.h"
#include "cli/filter_input.h"
#include "cli/output_writer.h"
#include "generator/build_form.h"
#include "generator/comment.h"
#include "generator/declaration.h"
#include "generator/declaration_check.h"
#include "generator/declaration_guard.h"
#include "generator/refusal.h"
#include "runtime/exceptions.h"
#include "runtime/line_splitter.h"
#include "runtime/stream_line_splitter.h"
#include "runtime/text.h"
#include "runtime/wide_text.h"

namespace quotary::cli {

namespace {

struct OutOfMemory {
    std::string doing;
};

// Each stage names what the filter was doing should memory run out in it.
template <class Stage>
auto InStage(std::string_view doing, Stage&& stage) {
    try {
        return stage();
    } catch (const std::bad_alloc&) {
        throw OutOfMemory{std::string(doing)};
    }
}

// The choices a Generate run makes, for the check that runs before
// anything is written.
GenerateChoices ChoicesOf(const Request& request) {
    GenerateChoices choices{request.name, request.build_as, request.prefix, request.output,
                            std::nullopt};
    choices.form = request.form;
    return choices;
}

// Files, pipes and devices are filtered as their bytes arrive, a block at a
// time, in constant memory.
int FilterStream(FilterInput& input, const CliOptions& options, const Request& request) {
    try {
        StreamLineSplitter lines = input.Lines();
        lines.DropLeading(kByteOrderMark);
        // Any byte at all makes at least one line.
        if (auto refusal = RefusalOf(!lines.AtEnd(), request.name)) {
            return Fail(*refusal);
        }
        if (auto fault = DeclarationFault(ChoicesOf(request))) {
            return Fail(*fault);
        }
        InStage("reading the input", [&] {
            StreamLineWriter out(STDOUT_FILENO, options.crlf ? "\r\n" : "\n");
            WriteGuarded(out, GuardReach::Frame, [&](auto& guarded) {
                WriteDeclaration(lines, DeclarationFormOf(request.build_as, request.name),
                                 request.prefix, guarded, LiteralPlan{request.output});
            });
            out.Flush();
        });
    } catch (const EConvertError& e) {
        return Fail(e.what());
    } catch (const InputFailure& e) {
        return Fail(e);
    } catch (const EFileError& e) {
        return FailWriting(e.OsError());
    }
    return 0;
}

// The number of lines, for a form whose templates hold it.
std::size_t LineCountFor(const TBuildForm& form, std::string_view bytes) {
    std::size_t count = 0;
    if (UsesLineCount(form)) {
        FileLineSplitter lines(bytes);
        for (std::string_view line; lines.Next(line);) {
            ++count;
        }
    }
    return count;
}

// A comment, which comes first but holds the whole text, needs all of the
// input's bytes before anything is written, as does a multi-line literal,
// whose delimiter depends on the whole text, and a form of the user's own,
// which may hold the number of lines.
int FilterWhole(const FilterInput& input, const CliOptions& options, const Request& request) {
    std::optional<InputText> text;
    try {
        InStage("reading the input", [&] { text.emplace(input.ReadWhole()); });
    } catch (const InputFailure& e) {
        return Fail(e);
    } catch (const EWideTextError& e) {
        return Fail(e.what());
    }
    const std::string_view bytes = text->Bytes();
    // Any byte at all makes at least one line.
    if (auto refusal = RefusalOf(!bytes.empty(), request.name)) {
        return Fail(*refusal);
    }
    if (auto fault = DeclarationFault(ChoicesOf(request))) {
        return Fail(*fault);
    }

    // The comment comes first in the output but may fail: build it before
    // anything is written, so a faulty template leaves standard output empty.
    // It is made of the input's bytes where it can be, else built from them
    // directly: the input is the one copy of its text held, or one of two.
    std::optional<PiecedComment> pieced;
    Comment comment;
    if (request.comment) {
        try {
            InStage("building the comment", [&] {
                const LoadedTextArgument argument(bytes);
                pieced = PieceComment(argument, *request.comment);
                if (!pieced) {
                    comment = MakeComment(argument, *request.comment);
                }
            });
        } catch (const EConvertError& e) {
            return Fail(e.what());
        }
        if (comment.as_line_comments) {
            Note(kLineCommentsMessage);
        }
    }

    try {
        InStage("writing the declaration", [&] {
            StreamLineWriter out(STDOUT_FILENO, options.crlf ? "\r\n" : "\n");
            WriteGuarded(out, GuardReach::Frame, [&](auto& guarded) {
                if (pieced) {
                    WriteCommentLines(*pieced, guarded);
                } else if (request.comment) {
                    WriteCommentLines(comment, guarded);
                }
                // Straight from the input's bytes to the output: no line list
                // in between.
                FileLineSplitter whole_text(bytes);
                const LiteralPlan plan = PlanLiterals(
                    request.form ? OptionsForForm(*request.form, request.output) : request.output,
                    whole_text);
                StreamLineSplitter lines(bytes);
                if (request.form) {
                    WriteFormDeclaration(
                        lines,
                        ExpandForm(*request.form, request.name, LineCountFor(*request.form, bytes)),
                        request.prefix, guarded, plan);
                } else {
                    WriteDeclaration(lines, DeclarationFormOf(request.build_as, request.name),
                                     request.prefix, guarded, plan);
                }
            });
            out.Flush();
        });
    } catch (const EConvertError& e) {
        return Fail(e.what());
    } catch (const EFileError& e) {
        return FailWriting(e.OsError());
    }
    return 0;
}

int RunStages(const CliOptions& options, const Request& request) {
    std::optional<FilterInput> input;
    try {
        input.emplace(options.input_files);
    } catch (const InputFailure& e) {
        return Fail(e);
    }
    try {
        // UTF-16 and UTF-32 are turned into UTF-8 whole, before their lines
        // are cut.
        if (!request.comment && !request.form && request.output.literal == LiteralStyle::Classic &&
            !StartsWithWideByteOrderMark(input->Lead(4))) {
            return FilterStream(*input, options, request);
        }
    } catch (const InputFailure& e) {
        return Fail(e);
    }
    return FilterWhole(*input, options, request);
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
