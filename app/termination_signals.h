#pragma once
// SIGTERM, SIGINT and SIGHUP (sent by a desktop session, a terminal or kill)
// end the program the way the user's close does, so that the settings are
// saved. A signal handler may do next to nothing: it writes the signal's
// number into a socket pair, and a notifier on the other end turns it into
// the Qt signal `received` on the user-interface thread.

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace quotary {

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    // Installs the handlers; at most one object at a time. When the socket
    // pair cannot be made, nothing is installed and the signals keep their
    // usual effect.
    explicit TerminationSignals(QObject* parent = nullptr);
    // Puts the previous handlers back.
    ~TerminationSignals() override;

    bool IsWatching() const { return notifier_ != nullptr; }

    // Takes in at once the signals that arrived while no event loop ran to
    // notice them, emitting `received` for each.
    void Collect();
    // Whether any signal has been received so far.
    bool Received() const { return received_; }

signals:
    void received(int signal_number);

private:
    int sockets_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    bool received_ = false;
};

// Closes the open modal dialogs, innermost first, except `spared`.
void CloseModalDialogs(const QWidget* spared = nullptr);

// Closes the open modal dialogs and then the main window, which ends the
// main loop as a click on Close does.
void CloseProgram(QWidget& main_window);

}  // namespace quotary
