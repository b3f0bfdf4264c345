#pragma once
// The application object: a QApplication whose event delivery catches every
// error that reaches the event loop and shows it in the general error
// display, after which the program goes on.

#include <QApplication>

namespace quotary {

class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace quotary
