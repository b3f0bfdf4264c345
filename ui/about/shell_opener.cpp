#include "ui/about/shell_opener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "ui/widgets/text_bytes.h"

namespace quotary {
namespace {

class DesktopShellOpener final : public ShellOpener {
public:
    bool Open(const std::string& address) override {
        // The address is passed as the user would type it (blanks and all);
        // tolerant parsing leaves it to Qt to encode what a URL cannot hold.
        const QUrl url(FromBytes(address), QUrl::TolerantMode);
        return url.isValid() && QDesktopServices::openUrl(url);
    }
};

DesktopShellOpener desktop_opener;
ShellOpener* current_opener = &desktop_opener;

}  // namespace

ShellOpener& CurrentShellOpener() {
    return *current_opener;
}

void SetShellOpener(ShellOpener* opener) {
    current_opener = opener != nullptr ? opener : &desktop_opener;
}

}  // namespace quotary
