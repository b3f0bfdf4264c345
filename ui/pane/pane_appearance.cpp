/*
 * Gives a QScintilla component the look its pane settings ask for. Colours are worked out first
 * from the settings and the application palette, then the component gets its font, either Pascal
 * highlighting or plain text, the gutter, and the frame and scrolling. The order matters, because
 * installing a lexer resets styles that the gutter sets again. Tab width, word characters and
 * lexer belong to the Scintilla document rather than the view, so they can be read from one and
 * applied to another separately. Costly faces and bookmark pictures are put off until they are
 * needed.
 */
#include "ui/pane/pane_appearance.h"

#include <Qsci/qscilexerpascal.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <algorithm>
#include <memory>

#include "ui/pane/pane_settings.h"
#include "ui/widgets/readable_colours.h"
#include "ui/widgets/text_font.h"

namespace quotary {

namespace {

// Takes just the family from the system's fixed font, not its size. The bookmark digits start from
// this font too, then set their own weight and size.
QFont GutterFont(const QWidget& widget) {
    // The gutter's numbers: a fixed font of 11 pixels.
    const QString family = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    return FontOfPixels(family, kGutterFontPixels, widget);
}

// How one lexer style looks on a light pane; PaneColoursFor derives the dark colour from it.
struct PascalStyle {
    int style;
    QColor color;
    bool bold;
    bool italic;
};

// The order of the rows is a contract: PaneColoursFor fills its list of colours in this order, and
// ApplyPascalHighlighting reads that list by the same index. The table is built once, on the first
// call.
const std::vector<PascalStyle>& PascalStyles() {
    const QColor teal(0, 128, 128), green(0, 128, 0), navy(0, 0, 128), maroon(128, 0, 0),
        purple(128, 0, 128), brown(128, 64, 0);
    // clang-format off
    static const std::vector<PascalStyle> styles = {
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
    return styles;
}

// Gives the styles drawn bold or italic their faces.
void SetBoldAndItalicFaces(QsciLexer& lexer, const QFont& font) {
    for (const PascalStyle& s : PascalStyles()) {
        // Styles that are neither bold nor italic keep the plain font they were given before.
        if (s.bold || s.italic) {
            QFont styled = font;
            styled.setBold(s.bold);
            styled.setItalic(s.italic);
            lexer.setFont(styled, s.style);
        }
    }
}

// Sets up the whole lexer before handing it over. `colours` must come from PaneColoursFor, whose
// Pascal list has one entry for each row of PascalStyles().
void ApplyPascalHighlighting(QsciScintilla& component, const PaneColours& colours,
                             const QFont& font) {
    // setLexer() does not take ownership; the component owns the lexer as its parent.
    auto* lexer = new QsciLexerPascal(&component);
    lexer->setDefaultFont(font);
    lexer->setDefaultColor(colours.text);
    lexer->setDefaultPaper(colours.paper);
    // Style -1 stands for all styles. These calls cover the styles missing from the table, and
    // must precede the loop, whose settings they would overwrite.
    lexer->setFont(font, -1);
    lexer->setPaper(colours.paper, -1);
    lexer->setColor(colours.text, -1);
    const std::vector<PascalStyle>& styles = PascalStyles();
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const PascalStyle& s = styles[i];
        lexer->setFont(font, s.style);
        lexer->setColor(colours.pascal[i].second, s.style);
        // The paper colour ends with the text instead of running on to the right edge.
        lexer->setEolFill(false, s.style);
    }
    component.setLexer(lexer);
    // The component opens the face of every style it has as soon as it
    // measures or draws, text or none. The bold and italic faces draw
    // nothing in an empty pane, whose lines they leave as high (the faces
    // share their metrics): they are given just before the first text goes
    // in, which every pane announces (edit_recorder.cpp), and a start opens
    // none of them.
    if (component.SendScintilla(QsciScintillaBase::SCI_GETLENGTH) > 0) {
        // With text already present the moment before the first insertion has passed, so the faces
        // are set at once.
        SetBoldAndItalicFaces(*lexer, font);
        return;
    }
    // The handler has to cut its own connection, which exists only once connect() has returned;
    // the shared object lets the handler see the value assigned afterwards. With the lexer as
    // context, the connection also ends when the lexer is destroyed.
    auto first_text = std::make_shared<QMetaObject::Connection>();
    *first_text = QObject::connect(
        &component, &QsciScintillaBase::SCN_MODIFIED, lexer,
        [lexer, font, first_text](int, int type, const char*, int, int, int, int, int, int, int) {
            // SCN_MODIFIED reports many kinds of change. This one comes before the text goes in,
            // so the faces are in place when it is first measured.
            if ((type & QsciScintillaBase::SC_MOD_BEFOREINSERT) != 0) {
                QObject::disconnect(*first_text);
                SetBoldAndItalicFaces(*lexer, font);
            }
        });
}

void ApplyPlainText(QsciScintilla& component, const QFont& font) {
    component.setLexer(nullptr);
    // Also sets the null lexer in the document, so no lexer styles the text.
    component.SendScintilla(QsciScintillaBase::SCI_SETLEXER, QsciScintillaBase::SCLEX_NULL);
    component.setFont(font);
    // Runs of non-blank characters are the words of the input pane, for
    // word-wise moves, double-click and word deletion.
    std::string word_chars;
    // Every byte from 33 up counts, so space, tab and line ends are what separates words: "a+b
    // (c)" is two words, "a+b" and "(c)". Starting above 0 also keeps the string free of a
    // terminator in its middle.
    for (int c = 33; c <= 255; ++c) {
        word_chars += static_cast<char>(c);
    }
    component.SendScintilla(QsciScintillaBase::SCI_SETWORDCHARS, word_chars.c_str());
}

// The side of the square picture in pixels; the margin's width and the digit's size (12 - 2 = 10)
// follow from it.
constexpr int kBookmarkSize = 12;

// A bookmark shows as its number, white on a navy tag.
QPixmap BookmarkPicture(int number, const QFont& font) {
    QPixmap picture(kBookmarkSize, kBookmarkSize);
    // A new pixmap has undefined contents, and the rounded corners leave pixels unpainted.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 128));
    // Inset by half a pixel, the tag spans 0.5 to 11.5 and so stays inside the 12 pixels of the
    // picture.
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

// Must run after the lexer is set and with the gutter font applied first, since the width at the
// end is measured in the line number style.
void ApplyGutter(QsciScintilla& component, const PaneColours& colours, const QFont& gutter_font) {
    component.setMarginsFont(gutter_font);
    component.setMarginsForegroundColor(colours.gutter_text);
    component.setMarginsBackgroundColor(colours.gutter_paper);
    component.setMarginType(kLineNumberMargin, QsciScintilla::NumberMargin);
    component.setMarginLineNumbers(kLineNumberMargin, true);
    // No marker shows among the numbers; the bookmark margin takes them.
    component.setMarginMarkerMask(kLineNumberMargin, 0);

    component.setMarginType(kBookmarkMargin, QsciScintilla::SymbolMargin);
    // The ten low bits let markers 0 to 9 through, the numbers DefineBookmarkPictures gives its
    // pictures.
    component.setMarginMarkerMask(kBookmarkMargin, 0x3ff);
    component.setMarginWidth(kBookmarkMargin, kBookmarkSize + 4);
    component.setMarginSensitivity(kBookmarkMargin, false);
    // Margins 2 to 4 get no width, so they take no room beside the text.
    for (int margin = 2; margin < 5; ++margin) {
        component.setMarginWidth(margin, 0);
    }
    // The bookmarks' pictures are drawn when the first bookmark is set: most
    // sessions set none, and a start need not open the bold face they take.
    UpdateLineNumberWidth(component);
}

}  // namespace

// On a light palette the configured colours pass through unchanged. On a dark one the paper is
// replaced first, and the text colours are then adjusted against that new paper, so the paper has
// to be settled before them. The gutter follows the palette's button colour in both cases.
PaneColours PaneColoursFor(const PaneSettings& settings, const QPalette& palette) {
    PaneColours colours;
    colours.gutter_paper = palette.color(QPalette::Button);
    colours.gutter_text = ReadableOn(kGutterTextColor, colours.gutter_paper);
    const bool dark = IsDark(palette);
    colours.paper = dark ? DarkCounterpart(settings.background) : settings.background;
    colours.text =
        dark ? ReadableOn(kPaneTextColor, colours.paper, kBodyTextContrast) : kPaneTextColor;
    // A guide line, not text: as faint on a dark pane as silver on a light one.
    colours.right_edge = dark ? colours.paper.lighter(250) : kRightEdgeColor;
    for (const PascalStyle& style : PascalStyles()) {
        // Plain text and the black keywords are held to the contrast of body text; the coloured
        // styles, such as comments and strings, to kChosenContrast.
        const bool body = style.color == kPaneTextColor || style.color == QColor(Qt::black);
        colours.pascal.emplace_back(style.style,
                                    dark ? ReadableOn(style.color, colours.paper,
                                                      body ? kBodyTextContrast : kChosenContrast)
                                         : style.color);
    }
    return colours;
}

// Reads what ApplyDocumentSettings writes back, so that another document can be given the same
// behaviour.
DocumentSettings DocumentSettingsOf(const QsciScintilla& component) {
    DocumentSettings settings;
    settings.tab_width = component.SendScintilla(QsciScintillaBase::SCI_GETTABWIDTH);
    // Asked twice: a null buffer yields just the length, and the second call fills a buffer of
    // that size. For 63 characters the buffer has 64 bytes, and the spare zero byte is cut off
    // again at the end.
    const long length = component.SendScintilla(QsciScintillaBase::SCI_GETWORDCHARS, 0UL,
                                                static_cast<void*>(nullptr));
    settings.word_chars.assign(static_cast<std::size_t>(std::max(0L, length)) + 1, '\0');
    component.SendScintilla(QsciScintillaBase::SCI_GETWORDCHARS, 0UL,
                            static_cast<void*>(settings.word_chars.data()));
    settings.word_chars.resize(static_cast<std::size_t>(std::max(0L, length)));
    return settings;
}

// Undo collection, tab width, word characters and lexer live in the document, so a document newly
// put into the component lacks them. Colours and fonts belong to the view and are not touched.
void ApplyDocumentSettings(QsciScintilla& component, const DocumentSettings& settings) {
    component.SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0L);
    component.SendScintilla(QsciScintillaBase::SCI_SETTABWIDTH, settings.tab_width);
    component.SendScintilla(QsciScintillaBase::SCI_SETWORDCHARS, settings.word_chars.c_str());
    component.setIndentationsUseTabs(false);
    QsciLexer* lexer = component.lexer();
    // A pane without a lexer is the plain one, which has no keywords or lexer properties to pass
    // on.
    if (lexer == nullptr) {
        component.SendScintilla(QsciScintillaBase::SCI_SETLEXER, QsciScintillaBase::SCLEX_NULL);
        return;
    }
    // What setLexer() hands the document, without setting every style anew.
    component.SendScintilla(QsciScintillaBase::SCI_SETLEXERLANGUAGE, 0UL, lexer->lexer());
    // QScintilla numbers keyword sets from 1 and Scintilla from 0, so set 1 goes out as 0 and set
    // 9 as 8. Sets the lexer does not use come back null and are skipped.
    for (int set = 1; set <= 9; ++set) {  // the component's keyword sets
        if (const char* words = lexer->keywords(set)) {
            component.SendScintilla(QsciScintillaBase::SCI_SETKEYWORDS,
                                    static_cast<unsigned long>(set - 1), words);
        }
    }
    // Makes the lexer announce its properties again, so that the component sends them to the lexer
    // now set in the document.
    lexer->refreshProperties();
}

void ApplyPaneAppearance(QsciScintilla& component, const PaneSettings& settings) {
    const PaneColours colours = PaneColoursFor(settings, QApplication::palette());
    const QFont font = PaneTextFont(component);
    // The base font and colours come before the highlighting, which then overrides them style by
    // style.
    component.setFont(font);
    component.setColor(colours.text);
    component.setPaper(colours.paper);
    if (settings.highlighting == PaneSettings::Highlighting::Pascal) {
        ApplyPascalHighlighting(component, colours, font);
    } else {
        ApplyPlainText(component, font);
    }
    // The lexer resets every style, the gutter's too: set those afterwards.
    ApplyGutter(component, colours, GutterFont(component));

    component.setTabWidth(settings.tab_width);
    component.setIndentationsUseTabs(false);
    component.setEdgeMode(QsciScintilla::EdgeLine);
    component.setEdgeColumn(kRightEdgeColumn);
    component.setEdgeColor(colours.right_edge);
    component.SendScintilla(QsciScintillaBase::SCI_SETCARETSTYLE,
                            QsciScintillaBase::CARETSTYLE_LINE);
    component.setCaretForegroundColor(colours.text);

    component.setToolTip(settings.hint);
    component.setStatusTip(settings.hint);
    // The cursor is set on the viewport, which covers the text area, and not on the frame and
    // scroll bars around it.
    component.viewport()->setCursor(Qt::IBeamCursor);
    component.setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    component.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    component.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // Horizontal scrolling reaches column 1024, as far as the caret may go.
    const long char_width = component.SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                                    QsciScintillaBase::STYLE_DEFAULT, "M");
    // With tracking on, the range would grow with the widest line drawn; off, it keeps the fixed
    // width. At 8 pixels for an "M" and 1024 columns that is 8192 pixels. The lower bound of 1
    // keeps the width positive if measuring yields 0.
    component.SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTHTRACKING, 0L);
    component.SendScintilla(QsciScintillaBase::SCI_SETSCROLLWIDTH,
                            static_cast<unsigned long>(std::max(1L, char_width) * kMaxLeftChar));
}

// Has to run before a bookmark is to show as its numbered tag; ApplyPaneAppearance does not call
// it.
void DefineBookmarkPictures(QsciScintilla& component) {
    const QFont gutter_font = GutterFont(component);
    for (int n = 0; n <= 9; ++n) {
        component.markerDefine(BookmarkPicture(n, gutter_font), n);
    }
}

// Call this when the number of lines may have changed. Example: 12345 is divided down to 1 in four
// steps, giving 5 digits, while 9999 gives 4; with the minimum of four, the gutter first widens at
// 10000 lines.
void UpdateLineNumberWidth(QsciScintilla& component) {
    const long lines =
        std::max<long>(1, component.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT));
    int digits = 1;
    for (long n = lines; n >= 10; n /= 10) {
        ++digits;
    }
    // Room for four digits at least, so that the gutter does not jump while
    // the first lines come in.
    const QString widest(std::max(digits, 4), QLatin1Char('9'));
    const long width = component.SendScintilla(QsciScintillaBase::SCI_TEXTWIDTH,
                                               QsciScintillaBase::STYLE_LINENUMBER,
                                               widest.toLatin1().constData()) +
                       kGutterLeftOffset + 4;
    // An unchanged width is not set again, which spares the component a new layout on calls that
    // change nothing.
    if (component.SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, kLineNumberMargin) !=
        width) {
        component.SendScintilla(QsciScintillaBase::SCI_SETMARGINWIDTHN, kLineNumberMargin, width);
    }
}

}  // namespace quotary
