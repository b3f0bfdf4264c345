#pragma once
// What a screen reader meets in a window: its accessible tree, walked from
// the window as assistive technology walks it, and the controls in it that
// have no name to say.

#include <QAccessible>
#include <QStringList>
#include <QWidget>

namespace quotary {

inline QString PathOf(const QObject* object) {
    QStringList names;
    for (; object != nullptr; object = object->parent()) {
        names.prepend(object->objectName().isEmpty()
                          ? QString::fromLatin1(object->metaObject()->className())
                          : object->objectName());
    }
    return names.join(QLatin1Char('/'));
}

// Every control that takes the focus, every button and every picture under
// the window, shown and without a name, by the path of its object names.
inline QStringList UnnamedControls(QWidget& window) {
    QStringList unnamed;
    const auto walk = [&unnamed](const auto& self, QAccessibleInterface* node) -> void {
        const QAccessible::State state = node->state();
        const QAccessible::Role role = node->role();
        const bool control = state.focusable || role == QAccessible::Button ||
                             role == QAccessible::PushButton || role == QAccessible::Graphic;
        if (control && !state.invisible && node->text(QAccessible::Name).trimmed().isEmpty()) {
            unnamed << PathOf(node->object());
        }
        for (int i = 0; i < node->childCount(); ++i) {
            if (QAccessibleInterface* child = node->child(i)) {
                self(self, child);
            }
        }
    };
    walk(walk, QAccessible::queryAccessibleInterface(&window));
    return unnamed;
}

}  // namespace quotary
