#pragma once
// The filter's input: the named files one after another, as cat reads them,
// with "-" for standard input.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/mapped_file.h"
#include "runtime/stream_line_splitter.h"

namespace quotary::cli {

// An input that cannot be opened or read: its name as messages give it, and
// the system's error number.
struct InputFailure {
    std::string name;
    int os_error;
};

class FilterInput {
public:
    // Opens every file before anything is read, so that a name that cannot
    // be opened (or names a folder) fails the run before any output; raises
    // InputFailure.
    explicit FilterInput(const std::vector<std::string>& files);
    // Closes the named files; standard input stays open.
    ~FilterInput();
    FilterInput(const FilterInput&) = delete;
    FilterInput& operator=(const FilterInput&) = delete;

    // How messages name an input.
    static std::string NameOf(const std::string& file);
    // All of the input: one file mapped, anything else read to its end.
    // Raises InputFailure when it cannot be read, std::bad_alloc when it does
    // not fit. A mapped input that another program shortens while it is read
    // ends the program with a message naming it instead of a crash.
    FileContent ReadWhole() const;
    // The first bytes of the input, up to `count` (fewer at its end), read
    // ahead of the rest; ReadWhole and Lines still hand them out first.
    // Raises InputFailure when a read fails.
    std::string_view Lead(std::size_t count);
    // The input's lines as they arrive, one input after another; raises
    // InputFailure when a read fails.
    StreamLineSplitter Lines();

private:
    struct Source {
        int fd;
        bool owned;
        std::string name;
    };
    void OpenAll(const std::vector<std::string>& files);
    // Reads up to `room` bytes of the sources in turn; 0 at their end.
    std::size_t ReadSome(char* into, std::size_t room);
    // Closes the named files; standard input stays open.
    void CloseAll();

    std::vector<Source> sources_;
    std::size_t reading_ = 0;  // the source read now
    std::string lead_;         // read ahead by Lead(), not yet handed out
};

// The input's text as the filter takes it: a text that starts with a UTF-16
// or UTF-32 byte-order mark turned into UTF-8, and a leading UTF-8 mark left
// out.
class InputText {
public:
    // Raises EWideTextError for UTF-16 or UTF-32 that has no UTF-8 form, and
    // std::bad_alloc when the UTF-8 form does not fit.
    explicit InputText(FileContent content);
    std::string_view Bytes() const;

private:
    std::optional<FileContent> content_;  // none once converted
    std::string converted_;
};

}  // namespace quotary::cli
