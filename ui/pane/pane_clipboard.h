#pragma once
// The clipboard as a pane writes to it. A seam so that tests can make copying
// fail; reading goes through the component's own paste.

#include <memory>
#include <string>

namespace quotary {

class PaneClipboard {
public:
    virtual ~PaneClipboard() = default;
    // Puts the bytes on the clipboard as plain text (rectangular marks a
    // column block). Returns false when the clipboard refused them.
    virtual bool PutText(const std::string& bytes, bool rectangular) = 0;
};

// The application's clipboard.
std::unique_ptr<PaneClipboard> SystemPaneClipboard();

// Whether the application's clipboard holds text, which Paste would take.
bool ClipboardHoldsText();

}  // namespace quotary
