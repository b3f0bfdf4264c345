// libFuzzer target: the settings reading that the command-line filter does.
// The input is the settings file; it is read as cli/request.cpp reads it,
// read-only, into the remembered options and the comment styles. No exception
// may escape (the filter would die of it), the clamped options lie in their
// ranges, the style list starts with "(none)" and holds named styles only, and
// the file is left exactly as it was.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "generator/declaration.h"
#include "runtime/component.h"
#include "settings/comment_styles.h"
#include "settings/remembered_options.h"
#include "settings/settings_file.h"

namespace {

// One file for every run, in a folder of this process's own.
const std::string& SettingsPath() {
    static const std::string path = [] {
        static std::string folder = "/tmp/quotary-settings-fuzz-XXXXXX";
        if (::mkdtemp(folder.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            ::unlink((folder + "/Quotary.ini").c_str());
            ::rmdir(folder.c_str());
        });
        return folder + "/Quotary.ini";
    }();
    return path;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    // A new file each time: writing over a file truncated to nothing makes
    // some file systems flush it to disk when it closes, a hundred times
    // slower than the reading under test.
    ::unlink(path.c_str());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quotary;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = SettingsPath();
    WriteFile(path, bytes);
    {
        TComponent owner(nullptr);
        auto& store = owner.CreateOwned<TIniMaster>();
        ConfigureSettingsStore(store, path, SettingsAccess::ReadOnly);
        RememberedOptions remembered = ReadRememberedOptions(store);
        const TCommentStyles styles = ReadCommentStyles(store);
        ClampRememberedOptions(remembered, styles.size());

        if (styles.empty() || !(styles.front() == NoCommentStyle())) {
            Fault("the style list does not start with (none)");
        }
        if (styles.size() > 1 + static_cast<std::size_t>(kCommentStyleSlots)) {
            Fault("more styles than slots");
        }
        for (std::size_t i = 1; i < styles.size(); ++i) {
            if (styles[i].Name.empty()) {
                Fault("a style without a name");
            }
        }
        if (remembered.BuildAs < 0 || remembered.BuildAs >= kBuildAsModeCount) {
            Fault("build-as form out of range after clamping");
        }
        if (remembered.CommentStyle < 0 ||
            static_cast<std::size_t>(remembered.CommentStyle) >= styles.size()) {
            Fault("comment style out of range after clamping");
        }
    }
    if (ReadFile(path) != bytes) {
        Fault("reading the settings changed the file");
    }
    return 0;
}
