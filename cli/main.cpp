// quotary-cli: the command-line filter.

#include <clocale>
#include <iostream>
#include <variant>

#include "cli/filter.h"
#include "cli/options.h"

int main(int argc, char** argv) {
    using namespace quotary::cli;
    // Booleans in the settings are read with the user's decimal separator, as
    // the window reads them.
    std::setlocale(LC_ALL, "");
    std::ios::sync_with_stdio(false);

    auto parsed = ParseOptions(argc, argv);
    if (auto* error = std::get_if<UsageError>(&parsed)) {
        std::cerr << "quotary-cli: " << error->message << "\n"
                  << "Try 'quotary-cli --help' for more information.\n";
        return 2;
    }
    const CliOptions& options = std::get<CliOptions>(parsed);
    if (options.help) {
        std::cout << kHelpText;
        return 0;
    }
    if (options.version) {
        std::cout << kVersionText;
        return 0;
    }
    Request request;
    if (options.name) {
        request.name = *options.name;
    }
    if (options.build_as) {
        request.build_as = *options.build_as;
    }
    if (options.prefix) {
        request.prefix = *options.prefix;
    }
    request.comment = CommentStyleFromOptions(options);
    return RunFilter(options, request);
}
