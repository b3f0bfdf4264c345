#include "app/clipboard_conversion.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>

#include "app/error_display.h"
#include "generator/comment.h"
#include "generator/declaration_reader.h"
#include "generator/generation.h"
#include "generator/refusal.h"
#include "runtime/line_list.h"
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

// The options as the window's controls show them after its start.
GenerateChoices ChoicesOf(const StoredSettings& settings) {
    const RememberedOptions& options = settings.options;
    const IntegerRange& prefix = RangeOf(&RememberedOptions::PrefixOffset);
    GenerateChoices choices{options.LastName, options.BuildAs,
                            std::clamp(options.PrefixOffset, prefix.min, prefix.max),
                            OutputOptionsOf(options), std::nullopt};
    if (options.CommentStyle > 0) {
        choices.comment = settings.styles[static_cast<std::size_t>(options.CommentStyle)];
    }
    return choices;
}

}  // namespace

ClipboardResult DeclarationOfClipboard(const std::optional<std::string>& clipboard,
                                       const StoredSettings& settings) {
    const LineList input =
        clipboard ? LineList::FromFileBytes(WithoutByteOrderMark(*clipboard)) : LineList();
    const GenerateChoices choices = ChoicesOf(settings);
    if (const auto refusal = RefusalOf(!input.Empty(), choices.identifier)) {
        return Refused(*refusal);
    }
    const Generated generated = Generate(input, choices);
    if (generated.comment_error) {
        // What the window's general error display would say of it.
        try {
            std::rethrow_exception(generated.comment_error);
        } catch (const std::exception& error) {
            return Refused(ErrorDisplayText(error.what()));
        } catch (...) {
            return Refused(ErrorDisplayText("Unknown error"));
        }
    }
    ClipboardResult result{true, {}, TextToDocument(generated.lines.Text()).bytes};
    result.message =
        CopiedMessage("Declaration", generated.lines.Count(),
                      choices.build_as == bamStringOnly ? std::string_view() : choices.identifier);
    if (generated.as_line_comments) {
        result.message += "\n" + std::string(kLineCommentsMessage);
    }
    return result;
}

ClipboardResult TextOfClipboard(const std::optional<std::string>& clipboard) {
    const std::string_view source = clipboard ? WithoutByteOrderMark(*clipboard) : "";
    if (source.empty()) {
        return Refused(kNoTextMessage);
    }
    DeclarationShape shape;
    std::string text;
    try {
        text = DeclarationText(source, &shape);
    } catch (const EDeclarationSyntax& error) {
        return Refused(error.what());
    }
    DocumentText document = TextToDocument(text);
    return {true, CopiedMessage("Text", document.line_count, shape.identifier),
            std::move(document.bytes)};
}

}  // namespace quotary
