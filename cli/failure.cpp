/*
 * The overloads for input and write failures word a message and hand it to the plain Fail, so
 * printing stays in Note and the status in one place.
 */
#include "cli/failure.h"

#include <cstring>
#include <iostream>
#include <string>

#include "runtime/text.h"

namespace quotary::cli {

void Note(std::string_view message) {
    std::cerr << "quotary-cli: " << WithLfLineBreaks(message) << '\n';
}

int Fail(std::string_view message) {
    Note(message);
    return 1;
}

int Fail(const InputFailure& failure) {
    return Fail(failure.name + ": " + std::strerror(failure.os_error));
}

int FailWriting(int os_error) {
    return Fail(std::string("write error: ") + std::strerror(os_error));
}

}  // namespace quotary::cli
