#pragma once
// The 64 MiB text the pane and window benchmarks load: 1.7 million lines of
// letters, digits, blanks, tabs and apostrophes, lengths spread around the
// mean that fills the size exactly, CR LF after each. Made once in the temp
// folder and kept between runs.

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

namespace quotary::bench {

inline constexpr std::size_t kPaneTextLines = 1'700'000;
inline constexpr std::size_t kPaneTextBytes = 64u << 20;

// The text's path, written first where it is missing or of another size.
inline const std::string& PaneText() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        const std::string p =
            std::string(tmp != nullptr ? tmp : "/tmp") + "/quotary-pane-bench.txt";
        std::error_code missing;
        if (std::filesystem::file_size(p, missing) == kPaneTextBytes) {
            return p;
        }
        std::mt19937 random(42);
        const std::size_t mean = kPaneTextBytes / kPaneTextLines - 2;
        std::uniform_int_distribution<std::size_t> length(mean / 2, mean + mean / 2);
        std::uniform_int_distribution<int> letter(0, 63);
        const char alphabet[] =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 '\t";
        std::string text;
        text.reserve(kPaneTextBytes);
        for (std::size_t i = 0; i < kPaneTextLines; ++i) {
            const std::size_t remaining_lines = kPaneTextLines - i;
            std::size_t n =
                i + 1 == kPaneTextLines ? kPaneTextBytes - text.size() - 2 : length(random);
            n = std::min(n, kPaneTextBytes - text.size() - 2 * remaining_lines);
            for (std::size_t k = 0; k < n; ++k) {
                text += alphabet[letter(random)];
            }
            text += "\r\n";
        }
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }();
    return path;
}

}  // namespace quotary::bench
