/*
 * Tries the choices on each sample text under the guard and turns the first refusal into a
 * message; when every sample passes, the caller gets nothing back.
 */
#include "generator/declaration_check.h"

#include <array>

#include "generator/declaration_guard.h"
#include "runtime/line_list.h"
#include "runtime/line_writers.h"

namespace quotary {

std::span<const LineList> SampleTexts() {
    static const std::array<LineList, 6> texts = {
        LineList{"Text"},  LineList{"It's here", "", "\tend  "},
        LineList{"a", ""}, LineList{"\xC3\xBC \xE2\x82\xAC\x1A\x01", "x"},
        LineList{"", "x"}, LineList{""},
    };
    return texts;
}

std::optional<std::string> DeclarationFault(const GenerateChoices& choices) {
    for (const LineList& text : SampleTexts()) {
        GenerateChoices sample = choices;
        sample.line_count = text.Count();
        // Two readers over one text, so that reading it whole through one does not move the other.
        LineListReader whole_text(text);
        LineListReader lines(text);
        DiscardingLineWriter nowhere;
        try {
            WriteGenerated(std::nullopt, whole_text, lines, sample, nowhere, GuardReach::Whole);
        } catch (const EUnsafeDeclaration& error) {
            // Only the guard's refusal ends here; other exceptions reach the caller.
            return error.what();
        }
    }
    return std::nullopt;
}

}  // namespace quotary
