#pragma once
// The filter's input: a named file, or standard input for "-".

#include <string>

#include "runtime/mapped_file.h"

namespace quotary::cli {

class FilterInput {
public:
    // Opens the input; raises EFileError when it cannot be opened.
    explicit FilterInput(const std::string& file);
    // Closes a named file; standard input stays open.
    ~FilterInput();
    FilterInput(const FilterInput&) = delete;
    FilterInput& operator=(const FilterInput&) = delete;

    int fd() const { return fd_; }
    // How messages name the input.
    const std::string& Name() const { return name_; }
    static std::string NameOf(const std::string& file);
    // A regular file, which can be mapped; else a stream (pipe, terminal,
    // device) that can only be read as it comes.
    bool IsRegularFile() const;
    // All of the input: a file mapped, a stream read to its end. Raises
    // EFileError when it cannot be read, std::bad_alloc when it does not fit.
    // A mapped input that another program shortens while it is read ends the
    // program with a message naming it instead of a crash.
    FileContent ReadWhole() const;

private:
    int fd_;
    bool owned_;
    std::string name_;
};

}  // namespace quotary::cli
