// libFuzzer target: the comment-template formatter. The input's first line is
// the template (a template is one value of the settings file, so it holds no
// line break), the rest is the text. Format may refuse with EConvertError;
// otherwise its result is never longer than the template, the text and
// kMaxFormatPadding together. A text in pieces, as the filter hands it over,
// must give the same result or the same refusal as the text in one piece.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/exceptions.h"
#include "runtime/format.h"

namespace {

// The text cut into pieces of one to four bytes.
class PiecesArgument : public quotary::FormatArgument {
public:
    explicit PiecesArgument(std::string_view text) : size_(text.size()) {
        for (std::size_t at = 0, length = 1; at < text.size();
             at += length, length = length % 4 + 1) {
            pieces_.push_back(text.substr(at, length));
        }
    }
    std::size_t Size() const override { return size_; }
    void AppendPrefix(std::string& out, std::size_t count) const override {
        for (std::string_view piece : pieces_) {
            if (count == 0) {
                break;
            }
            const std::size_t take = std::min(count, piece.size());
            out.append(piece.substr(0, take));
            count -= take;
        }
    }

private:
    std::vector<std::string_view> pieces_;
    std::size_t size_;
};

// The result, or the refusal's message.
struct Outcome {
    bool refused = false;
    std::string text;
    bool operator==(const Outcome&) const = default;
};

template <class Argument>
Outcome Run(std::string_view tmpl, const Argument& arg) {
    try {
        return {false, quotary::Format(tmpl, arg)};
    } catch (const quotary::EConvertError& e) {
        return {true, e.what()};
    }
}

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t line_end = std::min(bytes.find('\n'), bytes.size());
    const std::string_view tmpl = bytes.substr(0, line_end);
    const std::string_view text = bytes.substr(std::min(line_end + 1, bytes.size()));

    const Outcome whole = Run(tmpl, text);
    if (!whole.refused &&
        whole.text.size() > tmpl.size() + text.size() + quotary::kMaxFormatPadding) {
        Fault("result longer than the template, the text and the padding allowed");
    }
    if (Run(tmpl, PiecesArgument(text)) != whole) {
        Fault("the text in pieces gives another outcome than the text in one piece");
    }
    return 0;
}
