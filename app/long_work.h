#pragma once
// One command's long work (loading a file, Generate, Text from declaration),
// watched from the user-interface thread between its pieces. Once it has run
// longer than the pace's threshold, the status bar shows its progress, the
// window repaints between the pieces and takes no input but Escape, which
// cancels the work; closing the window cancels it too. A cancelled work
// raises EWorkCancelled from Reached and leaves everything as it was.

#include <QObject>
#include <QString>
#include <chrono>
#include <cstddef>

#include "app/error_display.h"
#include "runtime/work_progress.h"

class QWidget;

namespace quotary {

class TStatusBar;

// After how long work shows its progress, and how many bytes it takes in one
// piece: between two pieces the window is kept alive.
struct LongWorkPace {
    std::chrono::milliseconds threshold{330};
    std::size_t piece_size = std::size_t{4} << 20;
};
// The pace of all long work from now on (tests make it quick).
void SetLongWorkPace(const LongWorkPace& pace);
const LongWorkPace& CurrentLongWorkPace();

// The user cancelled the work: a silent abort.
class EWorkCancelled : public EAbort {};

class LongWork : public QObject, public WorkProgress {
    Q_OBJECT

public:
    // `doing` names the work in the status bar: "Generating".
    LongWork(QWidget& window, TStatusBar& status_bar, QString doing);
    ~LongWork() override;
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    std::size_t PieceSize() const override;
    void Reached(std::size_t done, std::size_t total) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // From the threshold on: the progress shows and input is held back.
    void BeginShowing();
    bool InWindow(QObject* object) const;

    QWidget& window_;
    TStatusBar& status_bar_;
    const QString doing_;
    const LongWorkPace pace_;
    const std::chrono::steady_clock::time_point start_;
    // Events are taken no more often than this, and Escape obeyed as soon.
    static constexpr std::chrono::milliseconds kEventsEvery{20};
    std::chrono::steady_clock::time_point events_taken_;
    bool showing_ = false;
    bool cancelled_ = false;
    int shown_percent_ = -1;
};

}  // namespace quotary
