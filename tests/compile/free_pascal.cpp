/*
 * Finds an fpc executable, then compiles one source and runs the result, both through RunProgram.
 * The compiler's exit code decides whether the program runs at all, and ModeName spells the mode
 * for the -M switch.
 */
#include "tests/compile/free_pascal.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "tests/cli/run_program.h"

namespace quotary::testing {

std::string_view ModeName(PascalMode mode) {
    switch (mode) {
        case PascalMode::Delphi:
            return "delphi";
        case PascalMode::ObjFpc:
            return "objfpc";
        default:
            return "delphiunicode";
    }
}

std::optional<std::string> FindFreePascal() {
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty()) {
        const std::size_t colon = std::min(folders.find(':'), folders.size());
        const std::string folder(folders.substr(0, colon));
        // The last folder has no colon after it, so the min stops the removal at the end: for
        // "/bin", colon is 4 and 4 characters go, not 5.
        folders.remove_prefix(std::min(colon + 1, folders.size()));
        // Empty and relative entries are skipped, which keeps the returned path absolute.
        if (!folder.empty() && folder.front() == '/') {
            const std::string candidate = folder + "/fpc";
            if (::access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
    }
    return std::nullopt;
}

PascalRun CompileAndRun(const std::string& fpc, const std::string& folder,
                        const std::string& source, PascalMode mode) {
    const std::string program = folder + "/check";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before fpc reads it.
    std::ofstream(folder + "/check.pas", std::ios::binary) << source;
    // -v0 -l-: errors only, no banner; -FE: every file it makes in the folder.
    const ProgramResult compiled =
        RunProgram(fpc,
                   {"-M" + std::string(ModeName(mode)), "-v0", "-l-", "-FE" + folder,
                    "-o" + program, folder + "/check.pas"},
                   "");
    PascalRun run;
    run.compiled = compiled.exit_code == 0;
    if (!run.compiled) {
        run.messages = compiled.out + compiled.err;
        return run;
    }
    const ProgramResult ran = RunProgram(program, {}, "");
    run.exit_code = ran.exit_code;
    run.output = ran.out;
    return run;
}

}  // namespace quotary::testing
