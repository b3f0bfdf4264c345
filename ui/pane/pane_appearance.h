#pragma once
// The look of a pane: fonts, colours, gutter, right edge, caret, and the
// highlighting that its settings ask for.

#include <QColor>
#include <string>
#include <vector>

class QPalette;
class QsciScintilla;

namespace quotary {

struct PaneSettings;

// Colours that both panes share.
inline const QColor kPaneTextColor = Qt::black;
inline const QColor kGutterTextColor = QColor(128, 64, 64);
inline const QColor kRightEdgeColor = QColor(192, 192, 192);  // silver
inline constexpr int kRightEdgeColumn = 80;
inline constexpr int kGutterFontPixels = 11;
inline constexpr int kGutterLeftOffset = 2;
// The caret and the horizontal scroll range reach this column at most,
// counted from 1; past the end of a line the caret stops there.
inline constexpr int kMaxLeftChar = 1024;
// The same column as the component counts columns, from 0.
inline constexpr long kLastCaretColumn = kMaxLeftChar - 1;

// Margins of the gutter: line numbers, then the bookmarks.
inline constexpr int kLineNumberMargin = 0;
inline constexpr int kBookmarkMargin = 1;

// The colours a pane is drawn in. On a light palette they are the ones above
// and the settings' background; on a dark one the background is a dark tint
// of the same hue, and every text colour keeps its hue and takes the
// lightness that reads on it.
struct PaneColours {
    QColor paper;
    QColor text;
    QColor gutter_text;
    QColor gutter_paper;
    QColor right_edge;
    // The output pane's highlighting: one colour for each of the Pascal
    // lexer's styles that the pane colours, by style number.
    std::vector<std::pair<int, QColor>> pascal;
};
// Body text asks for more than the least readable contrast, as black on the
// light panes gives.
inline constexpr double kBodyTextContrast = 12.0;
PaneColours PaneColoursFor(const PaneSettings& settings, const QPalette& palette);

// Takes the colours from the application's palette when the pane is made.
void ApplyPaneAppearance(QsciScintilla& component, const PaneSettings& settings);

// The settings that the component keeps with each document rather than
// with the view: taken from its document, and given to a fresh one that it
// has just taken, with no undo collection (the pane keeps its
// own), spaces for indentation and the highlighter's lexing.
struct DocumentSettings {
    long tab_width = 8;
    std::string word_chars;
};
DocumentSettings DocumentSettingsOf(const QsciScintilla& component);
void ApplyDocumentSettings(QsciScintilla& component, const DocumentSettings& settings);

// Gives bookmarks 0 to 9 their pictures, their numbers on a tag; the pane
// does so before it sets its first bookmark.
void DefineBookmarkPictures(QsciScintilla& component);

// Keeps the line-number margin wide enough for the line count.
void UpdateLineNumberWidth(QsciScintilla& component);

}  // namespace quotary
