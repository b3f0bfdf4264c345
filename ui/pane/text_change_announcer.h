#pragma once
// Tells assistive technology of every change to the pane's text, while it
// listens (a screen reader runs): what went and what came, and where, in
// characters, as the component's accessible text counts them.
//
// The component announces each insertion itself once it is asked for the
// notice that follows it; removals are announced here, from the notice
// before them, while their text is still there. Both stay off while nobody
// listens: each announcement counts the characters before the change, work
// that grows with the text (edit_recorder.cpp). A document put in place of
// another replaces its text without a notice; the pane announces that around
// the swap.

#include <QAccessible>

#include "ui/pane/pane_behaviour.h"

namespace quotary {

class TextChangeAnnouncer : public PaneBehaviour, public QAccessible::ActivationObserver {
    Q_OBJECT

public:
    explicit TextChangeAnnouncer(QsciScintilla& component);
    ~TextChangeAnnouncer() override;

    // The whole text goes, as the document is about to give way to another,
    // or comes, as it stays after all.
    void AnnounceAllRemoved();
    void AnnounceAllInserted();

private:
    void accessibilityActiveChanged(bool active) override;
    void AnnounceRemoval(long position, long length);

    bool listened_to_ = false;
};

}  // namespace quotary
