#pragma once
// The error classes that the runtime raises. Every error carries the text the
// user sees in the general error display.

#include <cstring>
#include <stdexcept>
#include <string>

namespace quotary {

// Base of every error the program raises on purpose.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A text that cannot be converted, or a format template that is faulty.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A file that cannot be opened, read, created or written. Keeps the system's
// error number, so that a caller can name the reason.
class EFileError : public Exception {
public:
    explicit EFileError(const std::string& message, int os_error = 0)
        : Exception(message), os_error_(os_error) {}
    int OsError() const { return os_error_; }

private:
    int os_error_;
};

// "Datei %s kann nicht geöffnet werden"
class EFOpenError : public EFileError {
public:
    using EFileError::EFileError;
};

// "Datei %s kann nicht erstellt werden"
class EFCreateError : public EFileError {
public:
    using EFileError::EFileError;
};

// The error's message, followed for a file error by the system's reason
// ("...: No space left on device"), for a report the user reads as it stands.
inline std::string MessageWithReason(const std::exception& error) {
    std::string message = error.what();
    if (const auto* file_error = dynamic_cast<const EFileError*>(&error);
        file_error != nullptr && file_error->OsError() != 0) {
        message.append(": ").append(std::strerror(file_error->OsError()));
    }
    return message;
}

}  // namespace quotary
