#include "app/termination_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <iterator>

namespace quotary {
namespace {

constexpr int kWatchedSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The end the handler writes to; -1 while no object watches.
std::atomic<int> signal_write_end{-1};
struct sigaction previous_actions[std::size(kWatchedSignals)];

extern "C" void WriteSignalNumber(int signal_number) {
    const int saved_errno = errno;
    const int fd = signal_write_end.load();
    if (fd >= 0) {
        const unsigned char byte = static_cast<unsigned char>(signal_number);
        // A full socket already holds a request to end; dropping this one is fine.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved_errno;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (signal_write_end.load() >= 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, sockets_) != 0) {
        return;
    }
    notifier_ = new QSocketNotifier(sockets_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Collect);
    signal_write_end.store(sockets_[0]);

    struct sigaction action = {};
    action.sa_handler = WriteSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kWatchedSignals); ++i) {
        ::sigaction(kWatchedSignals[i], &action, &previous_actions[i]);
    }
}

TerminationSignals::~TerminationSignals() {
    if (notifier_ == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < std::size(kWatchedSignals); ++i) {
        ::sigaction(kWatchedSignals[i], &previous_actions[i], nullptr);
    }
    signal_write_end.store(-1);
    delete notifier_;
    ::close(sockets_[0]);
    ::close(sockets_[1]);
}

void TerminationSignals::Collect() {
    if (notifier_ == nullptr) {
        return;
    }
    unsigned char numbers[16];
    ssize_t count;
    while ((count = ::read(sockets_[1], numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i) {
            received_ = true;
            emit received(numbers[i]);
        }
    }
}

void CloseModalDialogs(const QWidget* spared) {
    // A modal dialog runs a loop of its own; closing it lets that loop return.
    QWidget* closed = nullptr;
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (modal == spared || modal == closed || !modal->close()) {
            break;
        }
        closed = modal;
    }
}

void CloseProgram(QWidget& main_window) {
    // The dialogs first: one without a parent would otherwise keep the
    // program alive after the main window has gone.
    CloseModalDialogs(&main_window);
    main_window.close();
}

}  // namespace quotary
