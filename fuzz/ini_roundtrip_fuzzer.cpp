// libFuzzer target: reads arbitrary bytes as an INI document, writes it, reads
// the written form again and checks that writing once more gives the same
// bytes. The written form must be a fixed point of reading and writing, or a
// settings file would drift a little with every run of the program.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "inistore/mem_ini_file.h"
#include "runtime/line_list.h"

namespace {

std::string WrittenForm(std::string_view file_bytes) {
    quotary::TMemIniFile document("");  // an empty name reads no file
    document.SetStrings(quotary::LineList::FromText(file_bytes));
    return document.WrittenText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string written = WrittenForm(bytes);
    const std::string rewritten = WrittenForm(written);
    if (rewritten != written) {
        std::fprintf(stderr, "written form changed when read and written again\n");
        std::abort();
    }
    return 0;
}
