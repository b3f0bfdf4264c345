#include "ui/pane/pane_appearance.h"

#include <Qsci/qscilexerpascal.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <algorithm>

#include "ui/pane/editor_pane.h"

namespace quotary {

namespace {

// The component sizes fonts in points; the panes' fonts are given in pixels.
QFont FontOfPixels(const QString& family, int pixels, const QWidget& widget) {
    QFont font(family);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(pixels * 72.0 / std::max(1, widget.logicalDpiY()));
    return font;
}

QFont TextFont(const QWidget& widget) {
    // "Courier New" in the original look; Liberation Mono has its metrics.
    return FontOfPixels(QStringLiteral("Liberation Mono"), kTextFontPixels, widget);
}

QFont GutterFont(const QWidget& widget) {
    // "Terminal" in the original look: any fixed font of the same pixel size.
    const QString family = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return FontOfPixels(family, kGutterFontPixels, widget);
}

struct PascalStyle {
    int style;
    QColor color;
    bool bold;
    bool italic;
};

void ApplyPascalHighlighting(EditorPane& pane, const PaneSettings& settings, const QFont& font) {
    const QColor teal(0, 128, 128), green(0, 128, 0), navy(0, 0, 128), maroon(128, 0, 0),
        purple(128, 0, 128), brown(128, 64, 0);
    // clang-format off
    const PascalStyle styles[] = {
        {QsciLexerPascal::Default,                 kPaneTextColor, false, false},
        {QsciLexerPascal::Identifier,              kPaneTextColor, false, false},
        {QsciLexerPascal::Comment,                 teal,           false, true},
        {QsciLexerPascal::CommentParenthesis,      teal,           false, true},
        {QsciLexerPascal::CommentLine,             teal,           false, true},
        {QsciLexerPascal::PreProcessor,            green,          false, true},
        {QsciLexerPascal::PreProcessorParenthesis, green,          false, true},
        {QsciLexerPascal::Number,                  navy,           false, false},
        {QsciLexerPascal::HexNumber,               navy,           false, false},
        {QsciLexerPascal::Keyword,                 Qt::black,      true,  false},
        {QsciLexerPascal::SingleQuotedString,      maroon,         false, false},
        {QsciLexerPascal::UnclosedString,          maroon,         false, false},
        {QsciLexerPascal::Character,               maroon,         false, false},
        {QsciLexerPascal::Operator,                brown,          true,  false},
        {QsciLexerPascal::Asm,                     purple,         false, false},
    };
    // clang-format on
    auto* lexer = new QsciLexerPascal(&pane);
    lexer->setDefaultFont(font);
    lexer->setDefaultColor(kPaneTextColor);
    lexer->setDefaultPaper(settings.background);
    lexer->setFont(font, -1);
    lexer->setPaper(settings.background, -1);
    lexer->setColor(kPaneTextColor, -1);
    for (const PascalStyle& s : styles) {
        QFont styled = font;
        styled.setBold(s.bold);
        styled.setItalic(s.italic);
        lexer->setFont(styled, s.style);
        lexer->setColor(s.color, s.style);
        lexer->setEolFill(false, s.style);
    }
    pane.setLexer(lexer);
}

void ApplyPlainText(EditorPane& pane, const QFont& font) {
    pane.setLexer(nullptr);
    pane.SendScintilla(QsciScintillaBase::SCI_SETLEXER, QsciScintillaBase::SCLEX_NULL);
    pane.setFont(font);
    // Runs of non-blank characters are the words of the input pane, for
    // word-wise moves, double-click and word deletion.
    std::string word_chars;
    for (int c = 33; c <= 255; ++c) {
        word_chars += static_cast<char>(c);
    }
    pane.SendScintilla(QsciScintillaBase::SCI_SETWORDCHARS, word_chars.c_str());
}

constexpr int kBookmarkSize = 12;

// A bookmark shows as its number, white on a navy tag.
QPixmap BookmarkPicture(int number, const QFont& font) {
    QPixmap picture(kBookmarkSize, kBookmarkSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    painter.drawRoundedRect(QRectF(0.5, 0.5, kBookmarkSize - 1, kBookmarkSize - 1), 2, 2);
    QFont digit_font = font;
    digit_font.setBold(true);
    digit_font.setPixelSize(kBookmarkSize - 2);
    painter.setFont(digit_font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, kBookmarkSize, kBookmarkSize), Qt::AlignCenter,
                     QString::number(number));
    return picture;
}

void ApplyGutter(EditorPane& pane, const QFont& gutter_font) {
    const QColor button_face = QApplication::palette().color(QPalette::Button);
    pane.setMarginsFont(gutter_font);
    pane.setMarginsForegroundColor(kGutterTextColor);
    pane.setMarginsBackgroundColor(button_face);
    pane.setMarginType(kLineNumberMargin, QsciScintilla::NumberMargin);
    pane.setMarginLineNumbers(kLineNumberMargin, true);
    pane.setMarginMarkerMask(kLineNumberMargin, 0);

    pane.setMarginType(kBookmarkMargin, QsciScintilla::SymbolMargin);
    pane.setMarginMarkerMask(kBookmarkMargin, 0x3ff);
    pane.setMarginWidth(kBookmarkMargin, kBookmarkSize + 4);
    pane.setMarginSensitivity(kBookmarkMargin, false);
    for (int margin = 2; margin < 5; ++margin) {
        pane.setMarginWidth(margin, 0);
    }
    for (int n = 0; n <= 9; ++n) {
        pane.markerDefine(BookmarkPicture(n, gutter_font), n);
    }
    UpdateLineNumberWidth(pane);
}

}  // namespace

DocumentSettings DocumentSettingsOf(const EditorPane& pane) {
    DocumentSettings settings;
    settings.tab_width = pane.SendScintilla(QsciScintillaBase::SCI_GETTABWIDTH);
    const long length = pane.SendScintilla(QsciScintillaBase::SCI_GETWORDCHARS, 0UL,
                                           static_cast<void*>(nullptr));
    settings.word_chars.assign(static_cast<std::size_t>(std::max(0L, length)) + 1, '\0');
    pane.SendScintilla(QsciScintillaBase::SCI_GETWORDCHARS, 0UL,
                       static_cast<void*>(settings.word_chars.data()));
    settings.word_chars.resize(static_cast<std::size_t>(std::max(0L, length)));
    return settings;
}

void ApplyDocumentSettings(EditorPane& pane, const DocumentSettings& settings) {
    pane.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
    pane.SendScintilla(QsciScintillaBase::SCI_SETTABWIDTH, settings.tab_width);
    pane.SendScintilla(QsciScintillaBase::SCI_SETWORDCHARS, settings.word_chars.c_str());
    pane.setIndentationsUseTabs(false);
    QsciLexer* lexer = pane.lexer();
    if (lexer == nullptr) {
        pane.SendScintilla(QsciScintillaBase::SCI_SETLEXER, QsciScintillaBase::SCLEX_NULL);
        return;
    }
    // What setLexer() hands the document, without setting every style anew.
    pane.SendScintilla(QsciScintillaBase::SCI_SETLEXERLANGUAGE, 0UL, lexer->lexer());
    for (int set = 1; set <= 9; ++set) {  // the component's keyword sets
        if (const char* words = lexer->keywords(set)) {
            pane.SendScintilla(QsciScintillaBase::SCI_SETKEYWORDS, static_cast<unsigned long>(set - 1),
                               words);
        }
    }
    lexer->refreshProperties();
}

void ApplyPaneAppearance(EditorPane& pane, const PaneSettings& settings) {
    const QFont font = TextFont(pane);
    pane.setFont(font);
    pane.setColor(kPaneTextColor);
    pane.setPaper(settings.background);
    if (settings.highlighting == PaneSettings::Highlighting::Pascal) {
        ApplyPascalHighlighting(pane, settings, font);
    } else {
        ApplyPlainText(pane, font);
    }
    // The lexer resets every style, the gutter's too: set those afterwards.
    ApplyGutter(pane, GutterFont(pane));

    pane.setTabWidth(settings.tab_width);
    pane.setIndentationsUseTabs(false);
    pane.setEdgeMode(QsciScintilla::EdgeLine);
    pane.setEdgeColumn(kRightEdgeColumn);
    pane.setEdgeColor(kRightEdgeColor);
    pane.SendScintilla(QsciScintillaBase::SCI_SETCARETSTYLE, QsciScintillaBase::CARETSTYLE_LINE);
    pane.setCaretForegroundColor(kPaneTextColor);

    pane.setToolTip(settings.hint);
    pane.setStatusTip(settings.hint);
    pane.viewport()->setCursor(Qt::IBeamCursor);
    pane.setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    pane.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Horizontal scrolling reaches column 1024, as far as the caret may go.
    const long char_width =
        pane.SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, QsciScintillaBase::STYLE_DEFAULT, "M");
    pane.SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 0L);
    pane.SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH,
                       static_cast<unsigned long>(std::max(1L, char_width) * kMaxLeftChar));
}

void UpdateLineNumberWidth(EditorPane& pane) {
    const long lines = std::max<long>(1, pane.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
    int digits = 1;
    for (long n = lines; n >= 10; n /= 10) {
        ++digits;
    }
    // Room for four digits at least, so that the gutter does not jump while
    // the first lines come in.
    const QString widest(std::max(digits, 4), QLatin1Char('9'));
    const long width =
        pane.SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH, QsciScintillaBase::STYLE_LINENUMBER,
                           widest.toLatin1().constData()) +
        kGutterLeftOffset + 4;
    if (pane.SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, kLineNumberMargin) != width) {
        pane.SendScintilla(QsciScintillaBase::SCI_SETMARGINWIDTHN, kLineNumberMargin, width);
    }
}

}  // namespace quotary
