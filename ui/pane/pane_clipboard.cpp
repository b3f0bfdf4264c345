#include "ui/pane/pane_clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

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
    const QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    return data != nullptr && data->hasText();
}

}  // namespace quotary
