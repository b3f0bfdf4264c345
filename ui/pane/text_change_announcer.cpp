#include "ui/pane/text_change_announcer.h"

#include "ui/pane/component_access.h"
#include "ui/widgets/text_bytes.h"

namespace quotary {

namespace {

using B = QsciScintillaBase;

// The notices after a change, which the component turns into announcements.
constexpr long kNoticesAfterChange = B::SC_MOD_INSERTTEXT | B::SC_MOD_DELETETEXT;

// The whole text, gone or come at its start.
template <class TextEvent>
void AnnounceWholeText(QsciScintilla& component) {
    const long length = DocumentLength(component);
    if (length > 0) {
        TextEvent event(&component, 0, FromBytes(DocumentRange(component, 0, length)));
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace

TextChangeAnnouncer::TextChangeAnnouncer(QsciScintilla& component) : PaneBehaviour(component) {
    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());
}

TextChangeAnnouncer::~TextChangeAnnouncer() {
    QAccessible::removeActivationObserver(this);
}

void TextChangeAnnouncer::accessibilityActiveChanged(bool active) {
    listened_to_ = active;
    const long mask = component_.SendScintilla(B::SCI_GETMODEVENTMASK);
    component_.SendScintilla(B::SCI_SETMODEVENTMASK,
                             active ? mask | kNoticesAfterChange : mask & ~kNoticesAfterChange);
}

void TextChangeAnnouncer::AnnounceAllRemoved() {
    if (listened_to_) {
        AnnounceWholeText<QAccessibleTextRemoveEvent>(component_);
    }
}

void TextChangeAnnouncer::AnnounceAllInserted() {
    if (listened_to_) {
        AnnounceWholeText<QAccessibleTextInsertEvent>(component_);
    }
}

}  // namespace quotary
