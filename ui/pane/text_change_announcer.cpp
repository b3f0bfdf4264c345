#include "ui/pane/text_change_announcer.h"

#include "ui/pane/component_access.h"
#include "ui/widgets/text_bytes.h"

namespace quotary {

namespace {

using B = QsciScintillaBase;

// The component announces what came in itself, once it is told of it. What
// went it cannot announce: it reads the removed text from its own undo
// history, which the pane keeps off (edit_recorder.h), and says nothing of
// it. The pane reads that text just before it goes.
constexpr long kNoticesAsked = B::SC_MOD_INSERTTEXT | B::SC_MOD_BEFOREDELETE;

// Where a byte position is, in characters as the accessible text counts.
int CharacterOffset(const QsciScintilla& component, long position) {
    return static_cast<int>(component.SendScintilla(B::SCI_COUNTCHARACTERS, 0UL, position));
}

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
    connect(&component_, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
                if (listened_to_ && (type & B::SC_MOD_BEFOREDELETE) != 0 && length > 0) {
                    AnnounceRemoval(position, length);
                }
            });
}

TextChangeAnnouncer::~TextChangeAnnouncer() {
    QAccessible::removeActivationObserver(this);
}

void TextChangeAnnouncer::accessibilityActiveChanged(bool active) {
    listened_to_ = active;
    // The edit recorder asks for the notice before a removal whatever
    // happens; only the notice after an insertion is the announcer's own.
    const long mask = component_.SendScintilla(B::SCI_GETMODEVENTMASK);
    component_.SendScintilla(B::SCI_SETMODEVENTMASK,
                             active ? mask | kNoticesAsked : mask & ~B::SC_MOD_INSERTTEXT);
}

void TextChangeAnnouncer::AnnounceRemoval(long position, long length) {
    QAccessibleTextRemoveEvent event(&component_, CharacterOffset(component_, position),
                                     FromBytes(DocumentRange(component_, position, length)));
    QAccessible::updateAccessibility(&event);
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
