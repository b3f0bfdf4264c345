// quotary-cli: the command-line filter.

#include <clocale>
#include <iostream>
#include <variant>

#include "cli/filter.h"
#include "cli/options.h"
#include "cli/request.h"
#include "cli/reverse_filter.h"
#include "runtime/file_io.h"

int main(int argc, char** argv) {
    using namespace quotary::cli;
    // Booleans in the settings are read with the user's decimal separator, as
    // the window reads them.
    std::setlocale(LC_ALL, "");
    // Comes before the first output, since the effect of this call after input or output is up to
    // the library.
    std::ios::sync_with_stdio(false);
    quotary::SetProgramInvocation(argv[0]);

    auto parsed = ParseOptions(argc, argv);
    if (auto* error = std::get_if<UsageError>(&parsed)) {
        std::cerr << "quotary-cli: " << error->message << "\n"
                  << "Try 'quotary-cli --help' for more information.\n";
        return 2;
    }
    // Help and version are looked at only once the whole command line has parsed, so a usage error
    // beside them still ends with 2. With both given, help wins.
    const CliOptions& options = std::get<CliOptions>(parsed);
    if (options.help) {
        std::cout << HelpText();
        return 0;
    }
    if (options.version) {
        std::cout << kVersionText;
        return 0;
    }
    // Turns a RequestError into an exit status: 2 with the hint when the command line is at fault,
    // such as an undefined comment style, and 1 for anything else, such as a missing settings
    // file.
    const auto refused = [](const RequestError& error) {
        std::cerr << "quotary-cli: " << error.message << "\n";
        if (error.usage) {
            std::cerr << "Try 'quotary-cli --help' for more information.\n";
            return 2;
        }
        return 1;
    };
    if (options.reverse) {
        auto strings = MakeReverseRequest(options);
        if (auto* error = std::get_if<RequestError>(&strings)) {
            return refused(*error);
        }
        return RunReverseFilter(options, std::get<quotary::StringKind>(strings));
    }
    auto request = MakeRequest(options);
    if (auto* error = std::get_if<RequestError>(&request)) {
        return refused(*error);
    }
    return RunFilter(options, std::get<Request>(request));
}
