/*
 * Turns clipboard text into a declaration and back as plain work on values, with no access to the
 * clipboard or a window. On the way to a declaration, the stored settings become GenerateChoices,
 * the checks run in turn, and only then does WriteGenerated fill the result through
 * DocumentLineWriter. On the way back, DeclarationReader gathers the text of each declaration
 * while ReadTextNotes collects remarks for the message. Errors of the expected kinds end as a
 * refusal with no text.
 */
#include "app/clipboard_conversion.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "app/error_display.h"
#include "app/read_text_notes.h"
#include "generator/build_form_check.h"
#include "generator/comment.h"
#include "generator/declaration_check.h"
#include "generator/declaration_reader.h"
#include "generator/generation.h"
#include "generator/refusal.h"
#include "runtime/exceptions.h"
#include "runtime/line_contracts.h"
#include "runtime/line_splitter.h"
#include "runtime/text.h"
#include "ui/pane/document_text.h"

namespace quotary {

namespace {

ClipboardResult Refused(std::string_view message) {
    return {false, WithLfLineBreaks(message), {}};
}

// "Declaration copied: 42 lines, MyString"; without a name, the lines alone.
std::string CopiedMessage(std::string_view what, std::size_t lines, std::string_view name) {
    std::string message =
        std::string(what) + " copied: " + std::to_string(lines) + (lines == 1 ? " line" : " lines");
    if (!name.empty()) {
        message += ", " + std::string(name);
    }
    return message;
}

// Lines as a pane holds them: joined by LF, none after the last.
class DocumentLineWriter {
public:
    explicit DocumentLineWriter(std::string& text) : text_(text) {}
    void BeginLine(std::size_t) {
        // The break goes before a line, not after it, since nothing here tells whether another
        // line follows. Two lines get one break between them, and a single line gets none.
        if (count_++ > 0) {
            text_ += '\n';
        }
    }
    void Append(std::string_view bytes) { text_.append(bytes); }
    void Fill(std::size_t count, char c) { text_.append(count, c); }
    void EndLine() {}
    std::size_t Count() const { return count_; }

private:
    std::string& text_;
    std::size_t count_ = 0;
};
static_assert(LineWriter<DocumentLineWriter>);

// The options as the window's controls show them after its start.
GenerateChoices ChoicesOf(const StoredSettings& settings) {
    const RememberedOptions& options = settings.options;
    const IntegerRange& prefix = RangeOf("PrefixOffset");
    // A stored offset outside the range is moved to the nearer bound, not refused.
    GenerateChoices choices{options.LastName, options.BuildAs,
                            std::clamp(options.PrefixOffset, prefix.min, prefix.max),
                            options.output, std::nullopt};
    // Style 0 stands for no comment, and any greater number is itself the index into the styles.
    if (options.CommentStyle > 0) {
        choices.comment = settings.styles[static_cast<std::size_t>(options.CommentStyle)];
    }
    // Numbers from kBuildAsModeCount on name the stored forms: kBuildAsModeCount itself is
    // forms[0], the next one forms[1]. Below it no form is set, and build_as alone tells the mode.
    if (options.BuildAs >= kBuildAsModeCount) {
        choices.form =
            settings.forms[static_cast<std::size_t>(options.BuildAs - kBuildAsModeCount)];
    }
    return choices;
}

}  // namespace

ClipboardResult DeclarationOfClipboard(const std::optional<std::string>& clipboard,
                                       const StoredSettings& settings) {
    const std::string_view text = clipboard ? WithoutByteOrderMark(*clipboard) : "";
    GenerateChoices choices = ChoicesOf(settings);
    // Any byte at all makes at least one line.
    if (const auto refusal = RefusalOf(!text.empty(), choices.identifier)) {
        return Refused(*refusal);
    }
    if (choices.form) {
        // A faulty form is refused as the window refuses it.
        if (auto fault = FormFault(*choices.form)) {
            return Refused(ErrorDisplayText(*fault));
        }
        // Counting takes a pass over the whole text, so it is done only for a form that uses the
        // number.
        if (UsesLineCount(*choices.form)) {
            FileLineSplitter counted(text);
            for (std::string_view line; counted.Next(line);) {
                ++choices.line_count;
            }
        }
    }
    if (auto fault = DeclarationFault(choices)) {
        return Refused(ErrorDisplayText(*fault));
    }
    std::optional<Comment> comment;
    try {
        comment = GenerateComment(LoadedTextArgument(text), choices);
    } catch (const EConvertError& error) {
        // What the window's general error display would say of it.
        return Refused(ErrorDisplayText(error.what()));
    }
    ClipboardResult result{true, {}, {}};
    // Room that is never written costs no memory: enough for the quotes,
    // continuations and indents of most texts, so that the declaration is
    // not moved while it grows.
    result.text.reserve(3 * text.size() + (comment ? comment->text.size() : 0) + 4096);
    DocumentLineWriter out(result.text);
    // Each splitter keeps its own place in the text, so moving one leaves the other at the start.
    FileLineSplitter whole_text(text);
    FileLineSplitter lines(text);
    try {
        WriteGenerated(comment, whole_text, lines, choices, out);
    } catch (const EUnsafeDeclaration& error) {
        // Text already written goes away with the local result, so no half declaration reaches the
        // caller.
        return Refused(ErrorDisplayText(error.what()));
    }
    result.message =
        CopiedMessage("Declaration", out.Count(),
                      choices.build_as == bamStringOnly ? std::string_view() : choices.identifier);
    if (comment && comment->as_line_comments) {
        result.message += "\n" + std::string(kLineCommentsMessage);
    }
    return result;
}

ClipboardResult TextOfClipboard(const std::optional<std::string>& clipboard, StringKind strings) {
    const std::string_view source = clipboard ? WithoutByteOrderMark(*clipboard) : "";
    if (source.empty()) {
        return Refused(kNoTextMessage);
    }
    DeclarationShape first;
    std::string text;
    ReadTextNotes notes;
    try {
        StringTextSink sink(text);
        DeclarationReader reader(source, strings);
        // The first shape is kept apart from the loop's because its identifier names the text in
        // the message. A syntax error in any declaration, even the last, refuses the whole
        // clipboard.
        reader.Next(sink, &first);
        notes.Add(first);
        // The others, one empty line before each.
        for (DeclarationShape shape; reader.Next(sink, &shape, true);) {
            notes.Add(shape);
        }
    } catch (const EDeclarationSyntax& error) {
        return Refused(error.what());
    }
    // Comes before TextToDocument and Joined, so that both the text and the message reflect what
    // it does.
    notes.EndLinesAtNuls(text);
    DocumentText document = TextToDocument(text);
    std::string message = CopiedMessage("Text", document.line_count, first.identifier);
    if (!notes.Empty()) {
        message += "\n" + notes.Joined("\n");
    }
    return {true, std::move(message), std::move(document.bytes)};
}

}  // namespace quotary
