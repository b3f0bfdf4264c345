#include "app/error_display.h"

#include "app/application_title.h"
#include "app/dialogs.h"

namespace quotary {

std::string ErrorDisplayText(std::string_view message) {
    std::string text(message);
    // Bytes compare as unsigned characters: a message ending in a letter
    // outside ASCII gets its full stop too.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
        text += '.';
    }
    return text;
}

void ShowException(const std::exception& error) {
    if (dynamic_cast<const EAbort*>(&error) != nullptr) {
        return;
    }
    CurrentDialogs().ShowError(std::string(kApplicationTitle), ErrorDisplayText(error.what()));
}

void ShowUnknownException() {
    CurrentDialogs().ShowError(std::string(kApplicationTitle), ErrorDisplayText("Unknown error"));
}

}  // namespace quotary
