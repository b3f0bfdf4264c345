#include "ui/pane/text_change_announcer.h"

#include "ui/pane/component_access.h"
#include "ui/text_bytes.h"

namespace quotary {

namespace {

using B = QsciScintillaBase;

// The notices after a change, which the component turns into announcements.
constexpr long kNoticesAfterChange = B::SC_MOD_INSERTTEXT | B::SC_MOD_DELETETEXT;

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
    const long length = DocumentLength(component_);
    if (listened_to_ && length > 0) {
        QAccessibleTextRemoveEvent removed(&component_, 0,
                                           FromBytes(DocumentRange(component_, 0, length)));
        QAccessible::updateAccessibility(&removed);
    }
}

void TextChangeAnnouncer::AnnounceAllInserted() {
    const long length = DocumentLength(component_);
    if (listened_to_ && length > 0) {
        QAccessibleTextInsertEvent inserted(&component_, 0,
                                            FromBytes(DocumentRange(component_, 0, length)));
        QAccessible::updateAccessibility(&inserted);
    }
}

}  // namespace quotary
