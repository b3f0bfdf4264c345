// The settings of the two panes and the highlighting of the output.
#include <Qsci/qscilexerpascal.h>

#include <functional>

#include "pane_fixture.h"
#include "ui/pane/pane_line_writer.h"

namespace quotary {
namespace {

using B = QsciScintillaBase;

// Scintilla packs a colour with red in the lowest byte. Brown (128, 64, 0) arrives as 0x004080:
// the low byte 0x80 is 128, the next 0x40 is 64 and the third is 0.
QColor StyleColor(const EditorPane& pane, int message, int style) {
    const long bgr = pane.SendScintilla(message, static_cast<unsigned long>(style));
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

class PaneLook : public PaneFixture {
protected:
    // Reads the style stored for a character, which the lexer has set only once the text is
    // styled. Tests that use this or the helpers below therefore send SCI_COLOURISE first.
    int StyleAt(long position) const {
        return static_cast<int>(pane_->SendScintilla(B::SCI_GETSTYLEAT, position));
    }
    QColor ForeAt(long position) const {
        return StyleColor(*pane_, B::SCI_STYLEGETFORE, StyleAt(position));
    }
    bool BoldAt(long position) const {
        // The component keeps Qt's weights, negated.
        return std::abs(pane_->SendScintilla(B::SCI_STYLEGETWEIGHT, StyleAt(position))) >= 600;
    }
    bool ItalicAt(long position) const {
        return pane_->SendScintilla(B::SCI_STYLEGETITALIC, StyleAt(position)) != 0;
    }
};

TEST_F(PaneLook, TheTwoPanesDifferOnlyInTheirSettings) {
    struct Expected {
        PaneSettings settings;
        QColor background;
        int tab_width;
        const char* hint;
    };
    const Expected panes[] = {
        {InputPaneSettings(), QColor(236, 244, 236), 1, "Text to be transformed (F7)"},
        {OutputPaneSettings(), QColor(255, 255, 242), 8, "Generated text (F8)"},
    };
    for (const Expected& expected : panes) {
        // Builds the window anew for each row, since the settings go into the pane through its
        // constructor.
        MakeWindow(expected.settings);
        EXPECT_EQ(StyleColor(*pane_, B::SCI_STYLEGETBACK, B::STYLE_DEFAULT), expected.background);
        // Characters are painted with the background of their own style, so style 0 needs the
        // pane's colour as well as the default style.
        EXPECT_EQ(StyleColor(*pane_, B::SCI_STYLEGETBACK, 0), expected.background);
        EXPECT_EQ(pane_->SendScintilla(B::SCI_GETTABWIDTH), expected.tab_width);
        EXPECT_EQ(pane_->toolTip(), QString::fromLatin1(expected.hint));
        EXPECT_EQ(pane_->SendScintilla(B::SCI_GETEDGECOLUMN), 80);
        EXPECT_EQ(pane_->SendScintilla(B::SCI_GETEDGEMODE), B::EDGE_LINE);
        // The edge has a single colour; the 0 only fills the parameter that StyleColor passes
        // along.
        EXPECT_EQ(StyleColor(*pane_, B::SCI_GETEDGECOLOUR, 0), QColor(192, 192, 192));
        EXPECT_EQ(pane_->SendScintilla(B::SCI_GETMARGINTYPEN, 0), B::SC_MARGIN_NUMBER);
        EXPECT_GT(pane_->SendScintilla(B::SCI_GETMARGINWIDTHN, 0), 0);
        EXPECT_EQ(StyleColor(*pane_, B::SCI_STYLEGETFORE, B::STYLE_LINENUMBER),
                  QColor(128, 64, 64));
        EXPECT_EQ(pane_->SendScintilla(B::SCI_GETCARETSTYLE), B::CARETSTYLE_LINE);
        EXPECT_EQ(pane_->viewport()->cursor().shape(), Qt::IBeamCursor);
        EXPECT_FALSE(pane_->OverwriteMode());
        EXPECT_EQ(pane_->CurrentSelectionMode(), EditorPane::SelectionMode::Normal);
        EXPECT_EQ(pane_->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        EXPECT_EQ(pane_->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // "Courier New" at 13 pixels becomes Liberation Mono at 13 pixels.
        const long height = pane_->SendScintilla(B::SCI_TEXTHEIGHT, 0UL);
        // A range and not one number, because the line height comes from the font's metrics and is
        // not simply its pixel size.
        EXPECT_GE(height, 13);
        EXPECT_LE(height, 17);
        char family[100] = {};
        pane_->SendScintilla(B::SCI_STYLEGETFONT, static_cast<unsigned long>(B::STYLE_DEFAULT),
                             static_cast<void*>(family));
        EXPECT_STREQ(family, "Liberation Mono");
    }
}

TEST_F(PaneLook, OutputColoursPascal) {
    MakeWindow(OutputPaneSettings());
    const std::string text = "{ comment }\r\nconst S: string = 'it''s' + #13#10 + $1F + 42;";
    pane_->SetLinesText(text);
    // Styles the whole text now, from 0 to the end (-1), instead of waiting for the pane to be
    // drawn.
    pane_->SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
    const std::string line = pane_->Line(1);
    const long start = pane_->SendScintilla(B::SCI_POSITIONFROMLINE, 1UL);
    const auto at = [&](const char* token) { return start + static_cast<long>(line.find(token)); };
    const QColor maroon(128, 0, 0), navy(0, 0, 128), brown(128, 64, 0), teal(0, 128, 128);

    EXPECT_EQ(ForeAt(2), teal);
    EXPECT_TRUE(ItalicAt(2));
    // Keywords and names are both black, so only the bold face tells "const" from "S".
    EXPECT_EQ(ForeAt(at("const")), QColor(Qt::black));
    EXPECT_TRUE(BoldAt(at("const")));
    EXPECT_EQ(ForeAt(at("S:")), QColor(Qt::black));
    EXPECT_FALSE(BoldAt(at("S:")));
    EXPECT_EQ(ForeAt(at("'it")), maroon);
    EXPECT_EQ(ForeAt(at("s'")), maroon);
    EXPECT_EQ(ForeAt(at("#13")), maroon);
    // Looks at the last digit of #13#10, to show that the colour holds to the end of the run.
    EXPECT_EQ(ForeAt(at("#10") + 2), maroon);
    EXPECT_EQ(ForeAt(at("+")), brown);
    EXPECT_TRUE(BoldAt(at("+")));
    EXPECT_EQ(ForeAt(at(";")), brown);
    EXPECT_EQ(ForeAt(at("42")), navy);
    EXPECT_EQ(ForeAt(at("$1F")), navy);
}

// The component opens the face of every style it has once it draws, text or
// none: the output's bold and italic styles get theirs with the first text,
// by whichever way it comes, so that a start opens none. An empty pane looks
// the same without them.
TEST_F(PaneLook, OutputGivesBoldAndItalicFacesWithItsFirstText) {
    // True once keywords and operators are bold and comments italic. It asks for the styles
    // themselves, so it works without any text.
    const auto faces = [this] {
        const auto weight = [this](int style) {
            return std::abs(pane_->SendScintilla(B::SCI_STYLEGETWEIGHT, style));
        };
        return weight(QsciLexerPascal::Keyword) >= 600 &&
               weight(QsciLexerPascal::Operator) >= 600 &&
               pane_->SendScintilla(B::SCI_STYLEGETITALIC, QsciLexerPascal::Comment) != 0;
    };
    // The ways for text to arrive: set by the program, typed by the user, or written through a
    // PaneLineWriter. Each has to set the faces by itself.
    const std::function<void()> first_text[] = {
        [this] { pane_->SetLinesText("x"); },
        [this] { Type("x"); },
        [this] {
            pane_->WriteLines(1, [](PaneLineWriter& out) {
                out.BeginLine(1);
                out.Append("x");
                out.EndLine();
            });
        },
    };
    for (const auto& give_text : first_text) {
        // A new pane for each way, because the faces stay once they are given and would hide a way
        // that fails to set them.
        MakeWindow(OutputPaneSettings());
        pane_->SendScintilla(B::SCI_SETCARETPERIOD, 0UL);  // no blinking between pictures
        EXPECT_FALSE(faces());
        const QImage without = pane_->grab().toImage();
        give_text();
        EXPECT_TRUE(faces());
        // Takes the text away but not the faces, so the two pictures compare an empty pane with
        // and without them.
        pane_->SetLinesText("");
        EXPECT_EQ(pane_->grab().toImage(), without);
    }
}

TEST_F(PaneLook, InputShowsPlainText) {
    pane_->SetLinesText("{ x } 'y' #13 := const");
    pane_->SendScintilla(B::SCI_COLOURISE, 0UL, -1L);
    // The text is 22 bytes long, so the loop looks at each of its characters. It holds a comment,
    // a string, a number and a keyword, and none of them may stand out in the input.
    for (long position = 0; position < 22; ++position) {
        EXPECT_EQ(ForeAt(position), QColor(Qt::black)) << position;
        EXPECT_FALSE(BoldAt(position));
        EXPECT_FALSE(ItalicAt(position));
    }
}

// A bookmark shows its number on a tag; a pane that has set none has drawn
// no tag (a start need not open the bold face they take).
TEST_F(PaneLook, BookmarkPicturesAreDrawnWithTheFirstBookmark) {
    // Asks what a marker is drawn as; SC_MARK_PIXMAP means that it has been given a picture.
    // Markers 0 to 9 belong to the bookmarks of the same number.
    const auto symbol = [this](int number) {
        return pane_->SendScintilla(B::SCI_MARKERSYMBOLDEFINED, static_cast<unsigned long>(number));
    };
    pane_->SetLinesText("a\r\nb");
    for (int number = 0; number <= 9; ++number) {
        EXPECT_NE(symbol(number), B::SC_MARK_PIXMAP) << number;
    }
    PutCaret(1, 0);
    Key(Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(pane_->BookmarkLine(3), 1);
    // Setting bookmark 3 draws the tags of all ten, not just its own.
    for (int number = 0; number <= 9; ++number) {
        EXPECT_EQ(symbol(number), B::SC_MARK_PIXMAP) << number;
    }
}

}  // namespace
}  // namespace quotary
