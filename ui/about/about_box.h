#pragma once
// The About box: a borderless, modal window with the program's title, its
// picture, the maker's notice and web address. Clicking the address with
// either mouse button opens a menu that sends the desktop to the maker's web
// page or starts a mail to the maker (through CurrentShellOpener()).
// Only the OK button, by click or by Enter, closes the box.

#include <QDialog>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace quotary {

class BevelPanel;
class ClickLabel;

// TfrmAbout: the About box.
class TfrmAbout : public QDialog {
    Q_OBJECT

public:
    explicit TfrmAbout(QWidget* parent = nullptr);

    // The caption of ProgrammName; the bytes come back as they were set.
    void SetTitle(const std::string& title);
    std::string Title() const;

    // Opens popAbout at a point in screen coordinates.
    void CommentsClick(const QPoint& global_pos);
    // Open the maker's web page, or a mail to the maker about Title(). A
    // failed request is not reported and leaves the box as it is.
    void miWebseiteClick();
    void miWriteMailClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CreateControls();
    void CreateMenu();

    BevelPanel* Panel1 = nullptr;
    BevelPanel* Panel2 = nullptr;
    QLabel* ProgrammName = nullptr;
    BevelPanel* Bevel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* Notice = nullptr;
    ClickLabel* Comments = nullptr;
    QPushButton* OKButton = nullptr;
    QMenu* popAbout = nullptr;
    QAction* miWebseite = nullptr;
    QAction* miWriteMail = nullptr;
};

// Shows a new box with the title modally and destroys it once it is closed,
// or when showing it fails.
void ShowAboutBox(const std::string& title);

}  // namespace quotary
