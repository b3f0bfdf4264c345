/*
 * Tells Qt which accessible interface stands for a widget. InstallAccessibleInterfaces registers
 * MakeInterface, and Qt later calls that with an object and a class name. MakeInterface picks an
 * interface by the widget's type, or by the role that SetAccessibleRole left on it as a property,
 * and answers null where Qt's own choice should stand. The two interface classes hold no copy of
 * the widget's data: each query reads the live widget and each action calls its methods.
 */
#include "ui/widgets/accessible_interfaces.h"

#include <QAccessibleWidget>
#include <QWidget>

#include "ui/widgets/click_label.h"
#include "ui/widgets/up_down.h"

namespace quotary {
namespace {

constexpr char kRoleProperty[] = "quotaryAccessibleRole";

class UpDownInterface : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownInterface(TUpDown* up_down) : QAccessibleWidget(up_down, QAccessible::SpinBox) {}

    // The class has two bases, and the value part lies at another address than the object's start.
    // The cast to that base has to come before the pointer turns into void*, or the caller would
    // use the wrong function table.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Value ? QString::number(UpDown().Position())
                                       : QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return UpDown().Position(); }
    // A value that does not convert to a number arrives as 0.
    void setCurrentValue(const QVariant& value) override { UpDown().SetPosition(value.toInt()); }
    QVariant maximumValue() const override { return UpDown().Maximum(); }
    QVariant minimumValue() const override { return UpDown().Minimum(); }
    QVariant minimumStepSize() const override { return 1; }

    // The base's actions are kept behind the two steps, and doAction hands the names it doesn't
    // know back to the base.
    QStringList actionNames() const override {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name == increaseAction()) {
            UpDown().StepUp();
        } else if (name == decreaseAction()) {
            UpDown().StepDown();
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    // The cast holds because the constructor takes nothing but a TUpDown.
    TUpDown& UpDown() const { return *static_cast<TUpDown*>(widget()); }
};

// A label that opens something when clicked reads as a link, named by its
// text, that can be pressed as a click would.
class LinkInterface : public QAccessibleWidget {
public:
    explicit LinkInterface(ClickLabel* label) : QAccessibleWidget(label, QAccessible::Link) {}

    QString text(QAccessible::Text t) const override {
        const QString own = QAccessibleWidget::text(t);
        // An accessible name set on the label wins; its visible text serves only when the base
        // finds no name.
        return t == QAccessible::Name && own.isEmpty() ? Label().text() : own;
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.hasPopup = true;
        return state;
    }
    QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name == pressAction()) {
            Label().Activate();
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    ClickLabel& Label() const { return *static_cast<ClickLabel*>(widget()); }
};

QAccessibleInterface* MakeInterface(const QString& class_name, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    // Asked once for each class the object is made of, most derived first:
    // answered at the first, or left to Qt.
    if (widget == nullptr || class_name != QLatin1String(object->metaObject()->className())) {
        return nullptr;
    }
    // The two types are tested before the property, so a role set on an up-down or a click label
    // has no effect.
    if (auto* up_down = qobject_cast<TUpDown*>(widget)) {
        return new UpDownInterface(up_down);
    }
    if (auto* label = qobject_cast<ClickLabel*>(widget)) {
        return new LinkInterface(label);
    }
    // A property that was never set is invalid, which differs from a stored role of 0.
    const QVariant role = widget->property(kRoleProperty);
    if (role.isValid()) {
        return new QAccessibleWidget(widget, static_cast<QAccessible::Role>(role.toInt()));
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
    // The initialiser of a local static runs on the first call only, so every widget may call
    // this.
    static const bool installed = [] {
        QAccessible::installFactory(&MakeInterface);
        return true;
    }();
    (void)installed;
}

// The role is read when the interface is made and not looked up again, so set it before the widget
// is first asked for its interface.
void SetAccessibleRole(QWidget& widget, QAccessible::Role role) {
    InstallAccessibleInterfaces();
    widget.setProperty(kRoleProperty, static_cast<int>(role));
}

}  // namespace quotary
