#pragma once
// Hands a web or mail address to the desktop, which opens it in the user's
// browser or mail program. The About box asks the current opener, so a test
// can put a recording one in place of the desktop.

#include <string>

namespace quotary {

class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    // True when the desktop accepted the request.
    virtual bool Open(const std::string& address) = 0;
};

// The opener in use: the desktop's, unless SetShellOpener replaced it.
ShellOpener& CurrentShellOpener();

// Makes `opener` (not owned; it must outlive its use) the current opener;
// nullptr puts the desktop's back.
void SetShellOpener(ShellOpener* opener);

}  // namespace quotary
