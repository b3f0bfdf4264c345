#pragma once
// A behaviour attached to a pane: a child object of the component that it
// works on, made in the pane's constructor and gone with the pane.

#include <Qsci/qsciscintilla.h>

#include <QObject>

namespace quotary {

class PaneBehaviour : public QObject {
    Q_OBJECT

public:
    explicit PaneBehaviour(QsciScintilla& component) : QObject(&component), component_(component) {}

protected:
    QsciScintilla& component_;
};

}  // namespace quotary
