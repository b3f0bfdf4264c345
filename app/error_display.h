#pragma once
// The general error display: an error that a command does not handle ends
// that command and is shown in a message box captioned with the application
// title; the program goes on.

#include <exception>
#include <string>
#include <string_view>

#include "runtime/exceptions.h"

namespace quotary {

// The silent abort: ends a command and shows nothing.
class EAbort : public Exception {
public:
    EAbort() : Exception("Operation aborted") {}
};

// The message with a full stop appended when the code of its last character
// is greater than that of ".".
std::string ErrorDisplayText(std::string_view message);

// Shows the error through the current dialogs; an EAbort shows nothing.
void ShowException(const std::exception& error);
// For errors that are not std::exception.
void ShowUnknownException();

// Runs a command; an error that escapes it goes to the general error display
// instead of unwinding through Qt, which is not built to pass exceptions on.
template <class Command>
void RunShowingErrors(Command&& command) {
    try {
        command();
    } catch (const std::exception& error) {
        ShowException(error);
    } catch (...) {
        ShowUnknownException();
    }
}

}  // namespace quotary
