#include "ui/pane/pane_clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPointer>

#include "ui/pane/pane_mime.h"

namespace quotary {

namespace {

class SystemClipboard : public PaneClipboard {
public:
    bool PutText(const std::string& bytes, bool rectangular) override {
        QClipboard* clipboard = QApplication::clipboard();
        if (clipboard == nullptr) {
            return false;
        }
        clipboard->setMimeData(MimeDataFromBytes(bytes, rectangular));
        // The clipboard reports no failure of its own: read the text back,
        // which on every platform comes from our own data once we own it.
        const QMimeData* now = clipboard->mimeData();
        return now != nullptr && BytesFromMimeData(*now) == bytes;
    }
};

}  // namespace

std::unique_ptr<PaneClipboard> SystemPaneClipboard() {
    return std::make_unique<SystemClipboard>();
}

bool ClipboardHoldsText() {
    QClipboard* clipboard = QApplication::clipboard();
    if (clipboard == nullptr) {
        return false;
    }
    // Paste's state is looked at whenever the program goes idle, and each
    // question about the clipboard's formats is a round trip to the window
    // system (to the clipboard's owner, on X11): the answer is kept until the
    // clipboard tells of a change. The clipboard is the application's, so is
    // the answer, which goes with it.
    static QPointer<QClipboard> watched;
    static bool holds_text = false;
    static bool known = false;
    if (watched != clipboard) {
        watched = clipboard;
        known = false;
        QObject::connect(clipboard, &QClipboard::changed, clipboard, [](QClipboard::Mode mode) {
            if (mode == QClipboard::Clipboard) {
                known = false;
            }
        });
    }
    if (!known) {
        const QMimeData* data = clipboard->mimeData();
        holds_text = data != nullptr && data->hasText();
        known = true;
    }
    return holds_text;
}

}  // namespace quotary
