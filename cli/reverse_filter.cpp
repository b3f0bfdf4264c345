#include "cli/reverse_filter.h"

#include <unistd.h>

#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "cli/filter_input.h"
#include "cli/output_writer.h"
#include "generator/declaration_reader.h"
#include "runtime/exceptions.h"
#include "runtime/text.h"

namespace quotary::cli {

namespace {

int Fail(const std::string& message) {
    std::cerr << "quotary-cli: " << message << '\n';
    return 1;
}

// The text's lines go straight into the output blocks.
class StreamedText final : public TextLineSink {
public:
    explicit StreamedText(StreamLineWriter& out) : out_(out) {}
    void Append(std::string_view bytes) override { out_.Append(bytes); }
    void EndLine() override { out_.EndLine(); }

private:
    StreamLineWriter& out_;
};

}  // namespace

int RunReverseFilter(const CliOptions& options) {
    std::optional<FileContent> content;
    try {
        const FilterInput input(options.input_files);
        content.emplace(input.ReadWhole());
    } catch (const InputFailure& e) {
        return Fail(e.name + ": " + std::strerror(e.os_error));
    } catch (const std::bad_alloc&) {
        return Fail("out of memory while reading the input");
    }
    const std::string_view bytes = WithoutByteOrderMark(content->Bytes());

    // The text goes out in blocks while it is read, so a fault near the end
    // of the declaration would leave half a text behind: the whole is checked
    // first. Holding the text instead would cost fresh memory as large as the
    // text, which is slower to come by than a second reading.
    try {
        CheckDeclaration(bytes);
    } catch (const EDeclarationSyntax& e) {
        return Fail(e.what());
    }

    try {
        StreamLineWriter out(STDOUT_FILENO, options.crlf ? "\r\n" : "\n");
        StreamedText text(out);
        ReadDeclaration(bytes, text);
        out.Flush();
    } catch (const EFileError& e) {
        return Fail(std::string("write error: ") + std::strerror(e.OsError()));
    }
    return 0;
}

}  // namespace quotary::cli
