/*
 * Checks the picture of the about box from its stored bytes to its decoded pixels.
 * AboutPictureJpeg() supplies the JPEG data, which is tested for its format and then damaged in
 * several ways for DecodeJpeg(). LoadAboutPicture() is judged by its size and its average colour.
 * A null QImage is how both functions report failure here.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <cstdlib>

#include "ui/about/about_picture.h"
#include "ui/about/jpeg_decoder.h"

namespace quotary {
namespace {

TEST(AboutPicture, DecodesToThreeHundredByOneThirtyInItsOwnColours) {
    const QImage picture = LoadAboutPicture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(300, 130));
    // On average the picture is a calm blue-grey, about (205, 217, 226):
    // catches swapped or missing colour channels.
    const QImage average = picture.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QColor colour = average.pixelColor(0, 0);
    EXPECT_NEAR(colour.red(), 205, 6);
    EXPECT_NEAR(colour.green(), 217, 6);
    EXPECT_NEAR(colour.blue(), 226, 6);
}

TEST(AboutPicture, IsStoredAsBaselineJpeg) {
    const QByteArray jpeg = AboutPictureJpeg();
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8"));
    // The search runs over the whole data, not just the headers. In JPEG's compressed data an FF
    // byte is followed by 00 or a restart marker, so pixels cannot imitate a frame header.
    EXPECT_TRUE(jpeg.contains("\xFF\xC0")) << "no baseline frame header";
    EXPECT_FALSE(jpeg.contains("\xFF\xC2")) << "progressive frame header";
}

TEST(DecodeJpeg, DamagedDataGivesNoImageInsteadOfACrash) {
    const QByteArray whole = AboutPictureJpeg();
    ASSERT_GT(whole.size(), 100);
    QByteArray scrambled = whole;
    // Damages one byte in seven and spares the last two, where a JPEG has its end marker.
    for (qsizetype i = scrambled.size() / 2; i < scrambled.size() - 2; i += 7) {
        scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
    }
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"not a JPEG", QByteArray("GIF89a, certainly no JPEG at all")},
        {"header only", whole.left(200)},
        {"cut off halfway", whole.left(whole.size() / 2)},
        {"scrambled second half", scrambled},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(DecodeJpeg(c.bytes).isNull()) << c.what;
    }
    // The decoder is still fine afterwards.
    EXPECT_EQ(DecodeJpeg(whole).size(), QSize(300, 130));
}

}  // namespace
}  // namespace quotary
