// libFuzzer target: reads arbitrary bytes as declarations. Nothing may crash,
// the check must agree with the reading, and the first declaration alone
// with its start. When the bytes read, Generate is
// run on the text in the shape found, with a comment above, and reading that
// back must give the text as Generate quotes its lines, in the same shape;
// one more time round must change nothing. Then Generate runs once more with
// output options picked by the bytes, and reading that back must give the
// text as those options write it; and so must a ready-made form's
// declaration of it.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "fuzz/picked_options.h"
#include "generator/build_form.h"
#include "generator/build_form_check.h"
#include "generator/comment.h"
#include "generator/declaration.h"
#include "generator/declaration_reader.h"
#include "generator/output_options.h"
#include "runtime/line_list.h"
#include "runtime/text.h"

namespace {

using namespace quotary;

[[noreturn]] void Stop(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

const TCommentStyles& Styles() {
    static const TCommentStyles styles = {
        NoCommentStyle(),
        {"single", true, "{ %s }", "", ""},
        {"multi", false, "", "(*" + std::string(79, '-'), std::string(79, '-') + "*)"},
    };
    return styles;
}

// The text as Generate quotes its lines, without the quotes.
std::string AsQuoted(std::string_view text) {
    std::string out;
    for (std::string_view line : LineList::FromText(text)) {
        for (char c : TrimTrailingBlanks(line)) {
            out += c == '\t' ? std::string(8, ' ') : std::string(1, c);
        }
        out += '\n';
    }
    return out;
}

// Generate's declaration of `text` in `shape`, with comment style `style`
// above it unless the insertion refuses that comment for this text.
std::string Generated(std::string_view text, const DeclarationShape& shape, std::size_t style) {
    const LineList lines = LineList::FromText(text);
    const int prefix = static_cast<int>(std::min<std::size_t>(shape.indent, 1000));
    const LineList declaration = BuildDeclaration(lines, shape.identifier, shape.build_as, prefix);
    try {
        return InsertComment(declaration, lines, Styles(), style).Text();
    } catch (const EConvertError&) {
        return declaration.Text();
    }
}

std::string ReadBack(std::string_view source, DeclarationShape& shape,
                     StringKind strings = StringKind::Utf8) {
    try {
        return DeclarationText(source, strings, &shape);
    } catch (const EDeclarationSyntax& e) {
        std::fprintf(stderr, "%s\n%.*s\n", e.what(), static_cast<int>(source.size()),
                     source.data());
        Stop("a generated declaration does not read");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    OutputOptions options = PickedOptions(bytes, {0, 1, 2, 3, 80});
    const StringKind strings = options.strings;
    std::string text;
    DeclarationShape shape;
    try {
        text = DeclarationText(bytes, strings, &shape);
    } catch (const EDeclarationSyntax& e) {
        try {
            CheckDeclaration(bytes, strings);
        } catch (const EDeclarationSyntax& check) {
            if (check.Message() != e.Message()) {
                Stop("the check fails elsewhere than the reading");
            }
            return 0;
        }
        Stop("the check passes what the reading refuses");
    }
    if (CheckDeclaration(bytes, strings) != shape) {
        Stop("the check finds another shape than the reading");
    }
    const FirstDeclaration first = ReadFirstDeclaration(bytes, strings);
    if (first.shape != shape || !text.starts_with(first.text) ||
        (first.others == 0) != (first.text == text)) {
        Stop("the first declaration is not the start of the whole reading");
    }

    // A text's lines end at its first NUL, so a value that holds one has no
    // way round through Generate.
    if (text.find('\0') != std::string::npos) {
        return 0;
    }
    const std::size_t style = size % Styles().size();
    const std::string expected = AsQuoted(text);
    DeclarationShape again;
    const std::string back = ReadBack(Generated(text, shape, style), again);
    if (back != expected) {
        Stop("reading back what Generate made gives another text");
    }
    const DeclarationShape built =
        BuiltInShape(shape.build_as, shape.identifier, std::min<std::size_t>(shape.indent, 1000));
    if (again != built) {
        Stop("reading back what Generate made gives another shape");
    }
    DeclarationShape once_more;
    if (ReadBack(Generated(back, again, style), once_more) != back || once_more != again) {
        Stop("a second time round changes the text or the shape");
    }

    // A byte that is no UTF-8 has no UTF-16 code.
    if (options.escape == EscapeStyle::NonAscii && !IsUtf8(text)) {
        options.strings = StringKind::Utf8;
    }
    const LineList lines = LineList::FromText(text);
    const LineList with_options = BuildDeclaration(lines, shape.identifier, shape.build_as,
                                                   static_cast<int>(built.indent), options);
    DeclarationShape written;
    if (ReadBack(with_options.Text(), written, options.strings) !=
            TextAsWritten(lines, options, false) ||
        written != built) {
        Stop("reading back what Generate made with output options gives another text or shape");
    }

    // The ready-made forms, under the same options.
    const std::size_t ready_made = size % ReadyMadeForms().size();
    const TBuildForm& form = ReadyMadeForms()[ready_made];
    const LineList in_form =
        BuildDeclaration(lines, "Fuzzed", kBuildAsModeCount + static_cast<int>(ready_made),
                         ReadyMadeForms(), static_cast<int>(built.indent), options);
    DeclarationShape form_shape;
    if (ReadBack(in_form.Text(), form_shape, options.strings) !=
        TextAsWritten(lines, OptionsForForm(form, options), form.PerLine)) {
        Stop("reading back what a ready-made form made gives another text");
    }
    return 0;
}
