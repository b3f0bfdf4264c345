/*
 * Ranges are noted unsorted and may overlap. Each note first moves the earlier ranges to the new
 * line numbers and then adds its own, so notes must come in the order of the edits.
 */
#include "ui/pane/touched_lines.h"

#include <algorithm>

namespace quotary {

void TouchedLines::NoteInsert(long line, long lines_added) {
    for (auto& [first, last] : ranges_) {
        if (first > line) {
            first += lines_added;
        }
        if (last > line) {
            last += lines_added;
        }
    }
    ranges_.emplace_back(line, line + lines_added);
}

void TouchedLines::NoteDelete(long line, long lines_removed) {
    // Lines inside the removed stretch merge into `line`; later ones move up.
    const auto moved = [line, lines_removed](long n) {
        if (n <= line) {
            return n;
        }
        return n <= line + lines_removed ? line : n - lines_removed;
    };
    for (auto& [first, last] : ranges_) {
        first = moved(first);
        last = moved(last);
    }
    ranges_.emplace_back(line, line);
}

LineRanges TouchedLines::Ranges() const {
    LineRanges sorted = ranges_;
    std::sort(sorted.begin(), sorted.end());
    LineRanges merged;
    for (const auto& range : sorted) {
        // The + 1 also joins neighbours: 2-4 and 5-6 become 2-6.
        if (!merged.empty() && range.first <= merged.back().second + 1) {
            merged.back().second = std::max(merged.back().second, range.second);
        } else {
            merged.push_back(range);
        }
    }
    return merged;
}

}  // namespace quotary
