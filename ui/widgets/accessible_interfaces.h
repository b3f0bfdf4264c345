#pragma once
// What assistive technology meets in the program's own widgets, which Qt
// would describe as plain widgets: the up-down as a spin box with its value,
// the click label as a link that can be pressed, and the roles that other
// widgets play (the main window a frame, a tool bar's gap a separator).

#include <QAccessible>

class QWidget;

namespace quotary {

// Makes the interfaces known to Qt, once; the widgets concerned ask for it
// as they are made, before assistive technology first asks of them.
void InstallAccessibleInterfaces();

// The role a widget plays, told instead of the one its class would have.
void SetAccessibleRole(QWidget& widget, QAccessible::Role role);

}  // namespace quotary
