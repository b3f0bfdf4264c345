#pragma once
// The Free Pascal compiler, as the compile test uses it: found on the PATH,
// given a program's source, and the program run when it compiled.

#include <optional>
#include <string>
#include <string_view>

namespace quotary::testing {

// The two language modes whose rules differ where a declaration might notice:
// comments nest in objfpc and do not in delphi. And delphi's mode whose
// strings are UTF-16, which reads a source without a code page as UTF-8.
enum class PascalMode { Delphi, ObjFpc, DelphiUnicode };
inline constexpr PascalMode kPascalModes[] = {PascalMode::Delphi, PascalMode::ObjFpc};
std::string_view ModeName(PascalMode mode);

// The absolute path of "fpc" on the PATH, if there is one.
std::optional<std::string> FindFreePascal();

struct PascalRun {
    bool compiled = false;
    std::string messages;  // the compiler's, when it did not compile
    int exit_code = -1;    // the program's, when it compiled
    std::string output;    // what the program wrote
};

// Compiles the source as "check.pas" in `folder` (which must exist and is
// used by this call alone) and runs the program when that succeeds.
PascalRun CompileAndRun(const std::string& fpc, const std::string& folder,
                        const std::string& source, PascalMode mode);

}  // namespace quotary::testing
