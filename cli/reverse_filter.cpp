#include "cli/reverse_filter.h"

#include <unistd.h>

#include <cerrno>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/failure.h"
#include "cli/filter_input.h"
#include "cli/held_text.h"
#include "generator/declaration_reader.h"
#include "runtime/exceptions.h"
#include "runtime/file_io.h"
#include "runtime/wide_text.h"

namespace quotary::cli {

int RunReverseFilter(const CliOptions& options, StringKind strings) {
    std::optional<InputText> input_text;
    try {
        const FilterInput input(options.input_files);
        input_text.emplace(input.ReadWhole());
    } catch (const InputFailure& e) {
        return Fail(e);
    } catch (const EWideTextError& e) {
        return Fail(e.what());
    } catch (const std::bad_alloc&) {
        return Fail("out of memory while reading the input");
    }
    const std::string_view bytes = input_text->Bytes();

    // One reading, the text held until it is done: a second reading to check
    // first would cost more than the held text's memory. The text is about as
    // long as the literals, so no longer than the declaration but for CR LF.
    std::optional<HeldText> text;
    // What the user should know of the items read, told once all of them are.
    std::vector<std::string> notes;
    try {
        text.emplace(bytes.size(), options.crlf ? "\r\n" : "\n");
        DeclarationReader reader(bytes, strings);
        DeclarationShape shape;
        for (bool more = reader.Next(*text, &shape); more;
             more = !options.first && reader.Next(*text, &shape, true)) {
            if (std::string note = ShapeNote(shape); !note.empty()) {
                notes.push_back(std::move(note));
            }
        }
    } catch (const EDeclarationSyntax& e) {
        return Fail(e.what());
    } catch (const std::bad_alloc&) {
        return Fail("out of memory while reading the declaration");
    }
    for (const std::string& note : notes) {
        Note(note);
    }
    if (!WriteAll(STDOUT_FILENO, text->View())) {
        return FailWriting(errno);
    }
    return 0;
}

}  // namespace quotary::cli
