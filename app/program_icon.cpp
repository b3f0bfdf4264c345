#include "app/program_icon.h"

namespace quotary {

QIcon ProgramIcon() {
    // Embedded from desktop/quotary.svg, the file installed for the menu.
    return QIcon(QStringLiteral(":/quotary/quotary.svg"));
}

}  // namespace quotary
