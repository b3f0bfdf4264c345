// How the window looks on the desktop at hand: its colours on a light and on
// a dark palette, and its icon, which is the menu entry's at every size.

#include <Qsci/qscilexer.h>

#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QToolButton>
#include <cmath>

#include "tests/app/window_fixture.h"
#include "ui/pane/pane_appearance.h"
#include "ui/pane/pane_settings.h"
#include "ui/widgets/readable_colours.h"

namespace quotary {
namespace {

// Navy and the dark red below are expected exactly on a light palette; on a dark one just their
// hue has to survive, 240 degrees for navy and 0 for the red.
const QColor kNavy(0, 0, 128);
const QColor kMaroon(128, 0, 0);

// A dark palette as a dark desktop theme gives it to Fusion.
QPalette DarkPalette() {
    // Roles not set below keep what a default-constructed QPalette holds.
    QPalette dark;
    const QColor window(53, 53, 53), text(230, 230, 230);
    // The first element spells out std::pair because the list's type is deduced from it; the bare
    // braces after it are converted to that type.
    for (const auto& [role, colour] : {std::pair{QPalette::Window, window},
                                       {QPalette::WindowText, text},
                                       {QPalette::Base, QColor(35, 35, 35)},
                                       {QPalette::AlternateBase, window},
                                       {QPalette::Text, text},
                                       {QPalette::Button, window},
                                       {QPalette::ButtonText, text},
                                       {QPalette::Light, QColor(80, 80, 80)},
                                       {QPalette::Dark, QColor(30, 30, 30)}}) {
        dark.setColor(role, colour);
    }
    return dark;
}

class LookTest : public WindowTest {
protected:
    void SetUp() override {
        // Saving comes first because the base palette() returns saved_. The new palette is in
        // place before WindowTest::SetUp, so the fixture starts under it.
        saved_ = QApplication::palette();
        QApplication::setPalette(palette());
        WindowTest::SetUp();
    }
    void TearDown() override {
        WindowTest::TearDown();
        // The palette belongs to the whole application, so without this a dark one would carry
        // over into later tests of the same process.
        QApplication::setPalette(saved_);
    }
    // SetUp asks this for the palette to test under; the default changes nothing and keeps the one
    // the application already had.
    virtual QPalette palette() const { return saved_; }

    // The colour a caption's or a Clear button's text is drawn in, and the
    // background it stands on.
    std::pair<QColor, QColor> CaptionColours(const char* name) {
        const QPalette& p = Find<QLabel>(name)->palette();
        return {p.color(QPalette::WindowText), p.color(QPalette::Window)};
    }
    // The text comes from the button role, but the background from the window role, not from
    // QPalette::Button.
    std::pair<QColor, QColor> ClearColours(const char* name) {
        const QPalette& p = Find<QToolButton>(name)->palette();
        return {p.color(QPalette::ButtonText), p.color(QPalette::Window)};
    }
    std::vector<std::pair<const char*, std::pair<QColor, QColor>>> TextsAndBackgrounds() {
        return {{"lblInput", CaptionColours("lblInput")},
                {"Label2", CaptionColours("Label2")},
                {"sbClearOriginalFile", ClearColours("sbClearOriginalFile")},
                {"sbClearNewString", ClearColours("sbClearNewString")}};
    }

    QPalette saved_;
};

TEST_F(LookTest, ALightPaletteKeepsNavyAndDarkRed) {
    // The exact colours below hold on a light palette alone, and this fixture takes the
    // application's own, so a dark one stops the test here.
    ASSERT_FALSE(IsDark(QApplication::palette()));
    EXPECT_EQ(CaptionColours("lblInput").first, kNavy);
    EXPECT_EQ(CaptionColours("Label2").first, kNavy);
    EXPECT_EQ(ClearColours("sbClearOriginalFile").first, kMaroon);
    EXPECT_EQ(ClearColours("sbClearNewString").first, kMaroon);
    EXPECT_EQ(Input()->paper(), InputPaneSettings().background);
    EXPECT_EQ(Output()->paper(), OutputPaneSettings().background);
}

class DarkLookTest : public LookTest {
protected:
    QPalette palette() const override { return DarkPalette(); }
};

TEST_F(DarkLookTest, CaptionsAndClearButtonsKeepTheirHueAndRead) {
    for (const auto& [name, colours] : TextsAndBackgrounds()) {
        SCOPED_TRACE(name);
        const auto& [text, background] = colours;
        EXPECT_GE(ContrastRatio(text, background), kReadableContrast);
        // The name decides the expected hue: "sbClearNewString" starts with "sb" and is held to
        // the dark red, "lblInput" to navy.
        const QColor wanted = std::string_view(name).starts_with("sb") ? kMaroon : kNavy;
        EXPECT_EQ(text.toHsl().hslHue(), wanted.toHsl().hslHue());
    }
}

TEST_F(DarkLookTest, PanesAreDarkInTheirHueFamilyAndTheirTextReads) {
    for (EditorPane* pane : {Input(), Output()}) {
        const bool output = pane == Output();
        // The background as the settings give it, before it is adapted to a palette: the reference
        // for the hue of the dark paper.
        const QColor light =
            output ? OutputPaneSettings().background : InputPaneSettings().background;
        SCOPED_TRACE(output ? "output" : "input");
        EXPECT_TRUE(pane->paper().lightnessF() < 0.2);
        // hslHueF runs from 0 to 1, so 0.02 allows about 7 degrees.
        EXPECT_NEAR(pane->paper().toHsl().hslHueF(), light.toHsl().hslHueF(), 0.02);
        EXPECT_GE(ContrastRatio(pane->color(), pane->paper()), kBodyTextContrast);
    }
    // Every colour of the output pane's highlighting, on its paper.
    QsciLexer* lexer = Output()->lexer();
    // The loop below dereferences the lexer, so a missing one has to end the test.
    ASSERT_NE(lexer, nullptr);
    // Worked out from the dark palette that SetUp installed. The loop checks that the lexer
    // carries these colours, then measures each against the paper of its own style.
    const PaneColours colours = PaneColoursFor(OutputPaneSettings(), QApplication::palette());
    for (const auto& [style, colour] : colours.pascal) {
        EXPECT_EQ(lexer->color(style), colour) << style;
        EXPECT_GE(ContrastRatio(lexer->color(style), lexer->paper(style)), kReadableContrast)
            << style;
    }
}

TEST(ReadableColours, ReachTheContrastInTheSameHueOrStayAsTheyAre) {
    const QColor light(239, 239, 239), dark(53, 53, 53), black_pane(20, 20, 20);
    const QColor colours[] = {kNavy,
                              kMaroon,
                              QColor(0, 128, 128),
                              QColor(128, 64, 0),
                              QColor(128, 0, 128),
                              Qt::black,
                              QColor(255, 255, 0)};
    for (const QColor& colour : colours) {
        SCOPED_TRACE(colour.name().toStdString());
        for (const QColor& background : {light, dark, black_pane}) {
            const QColor readable = ReadableOn(colour, background);
            EXPECT_GE(ContrastRatio(readable, background), kChosenContrast);
            // A colour that already has the contrast must come back unchanged; otherwise its hue
            // may move by 2 degrees at most. Black has no hue (hslHue gives -1), so where it has
            // to change, the contrast check alone applies.
            if (ContrastRatio(colour, background) >= kChosenContrast) {
                EXPECT_EQ(readable, colour);
            } else if (colour.toHsl().hslHue() >= 0) {
                EXPECT_NEAR(readable.toHsl().hslHue(), colour.toHsl().hslHue(), 2);
            }
        }
    }
    // The two ends of the scale: (1 + 0.05) / (0 + 0.05) = 21 for black and white, and 1 for a
    // colour on itself.
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(kNavy, kNavy), 1.0, 1e-9);
}

// The window's icon at each size the menu has, against the PNG drawn for the
// menu from the same SVG: alike but for the edges' smoothing.
TEST_F(LookTest, TheWindowsIconIsTheMenusAtEverySize) {
    const QIcon icon = window_->windowIcon();
    ASSERT_FALSE(icon.isNull()) << "no SVG icon engine: is libqt6svg6 installed?";
    for (const int size : {48, 128, 256}) {
        SCOPED_TRACE(size);
        // arg replaces both %1 marks, so 48 gives "/48x48/quotary.png".
        const QImage menu(QStringLiteral(QUOTARY_ICON_FOLDER "/%1x%1/quotary.png").arg(size));
        ASSERT_FALSE(menu.isNull());
        const QImage drawn =
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        // The loops read both images by the same coordinates, so a pixmap of another size must
        // stop the test before them.
        ASSERT_EQ(drawn.size(), QSize(size, size));
        const QImage expected = menu.convertToFormat(QImage::Format_ARGB32);
        double difference = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QColor a = drawn.pixelColor(x, y), b = expected.pixelColor(x, y);
                difference += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                              std::abs(a.blue() - b.blue()) + std::abs(a.alpha() - b.alpha());
            }
        }
        // The mean difference per channel, out of 255. At size 48 there are 48 * 48 * 4 = 9216
        // channels, so the sum must stay below 36864: 36 pixels differing fully in all four
        // channels (36720) would pass, 37 (37740) would not.
        EXPECT_LT(difference / (size * size * 4.0), 4.0);
    }
}

}  // namespace
}  // namespace quotary
