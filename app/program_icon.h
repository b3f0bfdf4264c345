#pragma once
// The program's icon: the picture of the desktop's menu entry, drawn from the
// same SVG at whatever size the window system asks for.

#include <QIcon>

namespace quotary {

// Needs Qt's SVG icon engine (the qt6-svg plugins) at run time; without it
// the icon is null and the window system shows its own.
QIcon ProgramIcon();

}  // namespace quotary
