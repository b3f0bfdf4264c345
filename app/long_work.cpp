/*
 * Keeps the window alive while a command works on the user-interface thread. The work calls
 * Reached between its pieces; past the threshold this installs an application-wide event filter
 * and a busy cursor, then shows the percentage and handles waiting events. The filter holds back
 * the window's input and only notes a cancel, which Reached then raises as EWorkCancelled. The
 * destructor puts everything back.
 */
#include "app/long_work.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <utility>

#include "ui/widgets/status_bar.h"

namespace quotary {
namespace {

LongWorkPace& Pace() {
    static LongWorkPace pace;
    return pace;
}

// The user's input that reaches a control; the window takes none of it
// while the work runs.
bool IsInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        default:
            return false;
    }
}

}  // namespace

void SetLongWorkPace(const LongWorkPace& pace) {
    Pace() = pace;
}

const LongWorkPace& CurrentLongWorkPace() {
    return Pace();
}

LongWork::LongWork(QWidget& window, TStatusBar& status_bar, QString doing)
    : window_(window),
      status_bar_(status_bar),
      doing_(std::move(doing)),
      pace_(Pace()),
      start_(std::chrono::steady_clock::now()) {}

LongWork::~LongWork() {
    // Work that ended before the threshold changed nothing, so there is nothing to undo. A cancel
    // comes through here too, as the exception unwinds the caller's scope.
    if (showing_) {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
        status_bar_.ClearMessage();
    }
}

std::size_t LongWork::PieceSize() const {
    return pace_.piece_size;
}

void LongWork::Reached(std::size_t done, std::size_t total) {
    const auto now = std::chrono::steady_clock::now();
    if (!showing_) {
        if (now - start_ < pace_.threshold) {
            return;
        }
        BeginShowing();
    } else if (now - events_taken_ < kEventsEvery) {
        // Work that tells of itself often would spend its time on events.
        return;
    }
    events_taken_ = now;
    // No total counts as finished, and done is capped at total: 3 of 8 gives 37, 9 of 8 gives 100.
    const int percent = total == 0 ? 100 : static_cast<int>(std::min(done, total) * 100 / total);
    // Starts at -1, so even 0 % is shown the first time.
    if (percent != shown_percent_) {
        shown_percent_ = percent;
        status_bar_.ShowMessage(QStringLiteral("%1: %2 % (Esc cancels)").arg(doing_).arg(percent));
    }
    // Runs eventFilter for the waiting events, so cancelled_ may change during this call. The
    // throw waits until Qt has returned, because an exception must not pass through its event
    // handling.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (cancelled_) {
        throw EWorkCancelled();
    }
}

void LongWork::BeginShowing() {
    showing_ = true;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(Qt::BusyCursor);
}

bool LongWork::InWindow(QObject* object) const {
    // Other windows, such as a dialog, keep their input.
    return object->isWidgetType() && static_cast<QWidget*>(object)->window() == &window_;
}

bool LongWork::eventFilter(QObject* watched, QEvent* event) {
    if (!InWindow(watched)) {
        return false;
    }
    if (event->type() == QEvent::Close && watched == &window_) {
        // The window may go; the work ends first, leaving things as they were.
        cancelled_ = true;
        return false;
    }
    // Painting and timers pass, so the window still redraws.
    if (!IsInput(event->type())) {
        return false;
    }
    // Qt sends a key whose ShortcutOverride was accepted on as a KeyPress, so Escape arrives here
    // even if a shortcut uses it.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cancelled_ = true;
    }
    // Taken here, so that no shortcut of the window acts on it either.
    event->accept();
    return true;
}

}  // namespace quotary
