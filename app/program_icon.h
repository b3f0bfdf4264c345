#pragma once
// The program's icon: the picture of the desktop's menu entry, drawn from its
// SVG at build time at the sizes the window system is handed.

#include <QIcon>

namespace quotary {

QIcon ProgramIcon();

}  // namespace quotary
