/*
 * Lays out the borderless About box at a fixed size and wires its few actions. The constructor
 * creates the controls before the menu, because the web command's caption is read from the address
 * label. A click on the address pops up that menu, whose two commands hand a web page or a mail
 * request to the current shell opener. The title is stored nowhere but in its label, which the
 * mail's subject is read from. The OK button accepts the dialog, while a plain Escape is
 * swallowed.
 */
#include "ui/about/about_box.h"

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <memory>
#include <string_view>

#include "ui/about/about_picture.h"
#include "ui/about/bevel_panel.h"
#include "ui/about/maker.h"
#include "ui/about/shell_opener.h"
#include "ui/widgets/click_label.h"
#include "ui/widgets/readable_colours.h"
#include "ui/widgets/text_bytes.h"

namespace quotary {
namespace {

constexpr QSize kClientSize(389, 305);
const QColor kNavy(0, 0, 128);

// Sizes are in pixels, not points, so the text keeps its proportion to the fixed pixel layout
// whatever the screen's resolution.
QFont SansFont(int pixel_size, bool bold = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    return font;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QRect& geometry, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(font);
    // A title such as "<b>x</b>" is shown as typed instead of being rendered as markup.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // On the button-face panel a label would take the button-text colour.
    label->setForegroundRole(QPalette::WindowText);
    return label;
}

// The layout was made for narrower fonts than the ones at hand: the web
// address does not fit its 164 pixels, nor the notice's descenders its 13.
// A label too small for its text grows about its centre and downwards, so
// that nothing is cut off.
QRect FitText(const QRect& designed, const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    QRect fitted = designed;
    fitted.setWidth(std::max(designed.width(), metrics.horizontalAdvance(text) + 4));
    fitted.setHeight(std::max(designed.height(), metrics.height()));
    // The difference is zero or negative, so the left edge moves out by half the growth. A label
    // designed at 109 with width 164 whose text needs 204 starts at 109 - 20 = 89. The top edge
    // stays, which sends extra height downwards.
    fitted.moveLeft(designed.left() + (designed.width() - fitted.width()) / 2);
    return fitted;
}

}  // namespace

TfrmAbout::TfrmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Info"));
    // Children without a font of their own, such as OKButton, inherit this one.
    setFont(SansFont(11));
    setFixedSize(kClientSize);
    CreateControls();
    CreateMenu();

    // The screen's geometry includes its offset on the desktop, so the centre is right even when
    // the primary screen does not start at 0, 0. Without a screen the position is left to the
    // window system.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect centred(QPoint(), kClientSize);
        centred.moveCenter(screen->geometry().center());
        move(centred.topLeft());
    }
}

void TfrmAbout::CreateControls() {
    // Framed by a 1-pixel raised bevel and 2 pixels of the button-text colour.
    Panel1 = new BevelPanel(BevelCut::Raised, BevelCut::None, this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(QRect(QPoint(), kClientSize));
    Panel1->setBackgroundRole(QPalette::ButtonText);
    Panel1->setAutoFillBackground(true);

    Panel2 = new BevelPanel(BevelCut::Lowered, BevelCut::Raised, Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    // Leaves 3 pixels of Panel1 on each side: 3 + 383 + 3 = 389 and 3 + 299 + 3 = 305, the client
    // size.
    Panel2->setGeometry(3, 3, 383, 299);
    Panel2->setBackgroundRole(QPalette::Button);
    Panel2->setAutoFillBackground(true);

    ProgrammName = MakeLabel(Panel2, "ProgrammName", QRect(12, 17, 358, 24), SansFont(21, true));
    // The palette is copied, changed and set back, so the label's other colours stay. The
    // background passed on is the one Panel2 fills itself with; it is read once, so a later
    // palette change does not adjust the title.
    QPalette navy = ProgrammName->palette();
    navy.setColor(QPalette::WindowText,
                  ReadableOn(kNavy, Panel2->palette().color(QPalette::Button)));
    ProgrammName->setPalette(navy);

    Bevel1 = new BevelPanel(BevelCut::Lowered, BevelCut::None, Panel2);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    // One pixel larger than ProgramIcon on each side: columns 41 to 342 around 42 to 341. The two
    // rectangles must be moved together.
    Bevel1->setGeometry(41, 56, 302, 132);
    Bevel1->setAttribute(Qt::WA_TransparentForMouseEvents);

    ProgramIcon = new QLabel(Panel2);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(42, 57, 300, 130);
    ProgramIcon->setAlignment(Qt::AlignCenter);
    // What the picture shows, for a screen reader.
    ProgramIcon->setAccessibleName(QStringLiteral("Quotary: text into Object Pascal strings"));
    // Decoded for every box; without a picture the box still shows.
    const QImage picture = LoadAboutPicture();
    if (!picture.isNull()) {
        ProgramIcon->setPixmap(QPixmap::fromImage(picture));
    }

    Notice = MakeLabel(Panel2, "Notice", QRect(71, 194, 241, 13), SansFont(12));
    // The text goes in before the fitting, which measures the label's own text and font.
    Notice->setText(FromBytes(kMakerNotice));
    Notice->setGeometry(FitText(Notice->geometry(), Notice->font(), Notice->text()));

    Comments = new ClickLabel(Panel2);
    Comments->setObjectName(QStringLiteral("Comments"));
    const QFont address_font = SansFont(19, true);
    const QString address = FromBytes(kMakerWebAddress);
    Comments->setFont(address_font);
    Comments->setGeometry(FitText(QRect(109, 228, 164, 24), address_font, address));
    Comments->setTextFormat(Qt::PlainText);
    Comments->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Comments->setForegroundRole(QPalette::Text);
    Comments->setCursor(Qt::PointingHandCursor);
    Comments->setText(address);
    connect(Comments, &ClickLabel::clicked, this, &TfrmAbout::CommentsClick);

    OKButton = new QPushButton(QStringLiteral("OK"), Panel2);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(133, 263, 118, 25);
    // As the default button it is pressed by Enter through QDialog's key handling.
    OKButton->setDefault(true);
    OKButton->setFocus();
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmAbout::CreateMenu() {
    popAbout = new QMenu(this);
    popAbout->setObjectName(QStringLiteral("popAbout"));
    // The caption's trailing blank separates it from the address. The text is taken once, here.
    miWebseite = popAbout->addAction(FromBytes(kWebCommandCaption) + Comments->text());
    miWebseite->setObjectName(QStringLiteral("miWebseite"));
    connect(miWebseite, &QAction::triggered, this, &TfrmAbout::miWebseiteClick);
    miWriteMail = popAbout->addAction(FromBytes(kMailCommandCaption));
    miWriteMail->setObjectName(QStringLiteral("miWriteMail"));
    connect(miWriteMail, &QAction::triggered, this, &TfrmAbout::miWriteMailClick);
}

void TfrmAbout::SetTitle(const std::string& title) {
    ProgrammName->setText(FromBytes(title));
}

std::string TfrmAbout::Title() const {
    return ToBytes(ProgrammName->text());
}

void TfrmAbout::CommentsClick(const QPoint& global_pos) {
    // popup() returns at once; the chosen command arrives later through its triggered signal.
    popAbout->popup(global_pos);
}

void TfrmAbout::miWebseiteClick() {
    CurrentShellOpener().Open(MakerWebPage());
}

void TfrmAbout::miWriteMailClick() {
    // The title is read at the click, so a SetTitle after construction still reaches the subject.
    CurrentShellOpener().Open(MakerMailRequest(Title()));
}

void TfrmAbout::keyPressEvent(QKeyEvent* event) {
    // Only the OK button closes the box; Escape is not a way out.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // QDialog's own handler would reject the dialog on this key, so it must not get there.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowAboutBox(const std::string& title) {
    // The box has no parent, so this pointer is its sole owner. The title is set before exec(),
    // which blocks until the box is closed.
    const auto box = std::make_unique<TfrmAbout>();
    box->SetTitle(title);
    box->exec();
}

}  // namespace quotary
