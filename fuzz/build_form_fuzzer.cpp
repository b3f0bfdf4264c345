// libFuzzer target: a form of the user's own and a text, from arbitrary
// bytes. Nothing may crash; and a form that the checks pass must write, for
// this text too and under output options picked by the bytes, a declaration
// that the guard passes under both comment rules, read whole and with the
// text taken from its writers alike, and that the way back reads as the
// text: the checks' few texts stand for every text.
//
// The bytes: the first is the kind (odd: per line), then the five templates
// (before, before each line, after each line, between, after) and the text,
// each ended by a NUL byte, which no template holds.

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
#include "generator/declaration.h"
#include "generator/declaration_guard.h"
#include "generator/declaration_reader.h"
#include "generator/generation.h"
#include "runtime/line_list.h"
#include "runtime/line_writers.h"

namespace {

using namespace quotary;

[[noreturn]] void Stop(const char* what, std::string_view declaration) {
    std::fprintf(stderr, "%s\n%.*s\n", what, static_cast<int>(declaration.size()),
                 declaration.data());
    std::abort();
}

// The next part of the bytes, up to a NUL or the end.
std::string_view NextPart(std::string_view& bytes) {
    const std::size_t end = std::min(bytes.find('\0'), bytes.size());
    const std::string_view part = bytes.substr(0, end);
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    return part;
}

// What Generate writes in the form, the guard reaching as far as asked.
std::string Generated(const TBuildForm& form, const LineList& text, const OutputOptions& options,
                      GuardReach reach) {
    GenerateChoices choices{"Fuzzed.Name", kBuildAsModeCount, 3, options, std::nullopt};
    choices.form = form;
    choices.line_count = text.Count();
    LineList output;
    LineListWriter out(output);
    LineListReader whole_text(text);
    LineListReader lines(text);
    WriteGenerated(std::nullopt, whole_text, lines, choices, out, reach);
    return output.Text();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TBuildForm form;
    form.Name = "fuzzed";
    form.PerLine = (static_cast<unsigned char>(bytes.front()) & 1) != 0;
    bytes.remove_prefix(1);
    for (std::string* text :
         {&form.Before, &form.LineBefore, &form.LineAfter, &form.Between, &form.After}) {
        *text = NextPart(bytes);
    }
    if (FormFault(form)) {
        return 0;
    }
    LineList text = LineList::FromText(NextPart(bytes));
    if (text.Empty()) {
        text = LineList{""};
    }
    OutputOptions options =
        PickedOptions(std::string_view(reinterpret_cast<const char*>(data), size), {0, 1, 2, 80});
    // A byte that is no UTF-8 has no UTF-16 code: it comes back as the
    // character of its number.
    if (options.escape == EscapeStyle::NonAscii && !IsUtf8(text.Text())) {
        options.strings = StringKind::Utf8;
    }
    std::string declaration;
    try {
        declaration =
            BuildDeclaration(text, "Fuzzed.Name", kBuildAsModeCount, {form}, 3, options).Text();
    } catch (const EUnsafeDeclaration& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Stop("a form the checks pass writes a declaration that the guard refuses", text.Text());
    }
    if (Generated(form, text, options, GuardReach::Frame) != declaration) {
        Stop("the guard takes the text otherwise than it reads it", declaration);
    }
    try {
        if (DeclarationText(declaration, options.strings) !=
            TextAsWritten(text, OptionsForForm(form, options), form.PerLine)) {
            Stop("a form the checks pass writes a declaration of another text", declaration);
        }
    } catch (const EDeclarationSyntax& e) {
        std::fprintf(stderr, "%s\n", e.what());
        Stop("a form the checks pass writes a declaration that does not read", declaration);
    }
    return 0;
}
