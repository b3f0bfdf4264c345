#pragma once
// A file's whole content, mapped into memory: the cheapest way to read a large
// input once. Only regular files can be mapped; everything else (pipes,
// terminals) is read into memory instead.

#include <string>
#include <string_view>

#include "runtime/byte_buffer.h"

namespace quotary {

class FileContent {
public:
    // Raises EFOpenError "Datei %s kann nicht geöffnet werden", with the
    // system's error number, when the file cannot be opened or read.
    static FileContent Open(const std::string& path);
    // Standard input or another open descriptor; `name` names it in errors.
    static FileContent FromDescriptor(int fd, const std::string& name);
    // Bytes read already, such as several inputs read one after another.
    static FileContent Holding(ByteBuffer bytes);

    FileContent(FileContent&& other) noexcept;
    FileContent& operator=(FileContent&& other) noexcept;
    FileContent(const FileContent&) = delete;
    FileContent& operator=(const FileContent&) = delete;
    ~FileContent();

    std::string_view Bytes() const;
    // True when the content is mapped: a file shortened by another program
    // while it is mapped raises SIGBUS on access, which callers may catch.
    bool IsMapped() const { return map_ != nullptr; }

private:
    FileContent() = default;
    void* map_ = nullptr;
    std::size_t map_size_ = 0;
    ByteBuffer read_;
};

}  // namespace quotary
