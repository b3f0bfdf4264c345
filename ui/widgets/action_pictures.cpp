/*
 * Paints an icon anew at each request. ActionPicture maps an index to a drawing function, and Draw
 * runs that function on an empty pixmap and wraps the result. The drawing functions build on Page
 * and Quotes for the shapes they share. Pen and brush carry over from one shape to the next, so
 * each function sets them before it draws, and later shapes cover earlier ones, which makes the
 * order of the calls part of the picture.
 */
#include "ui/widgets/action_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace quotary {
namespace {

constexpr int kSize = 16;
const QColor kOutline(64, 64, 64);

using Drawing = std::function<void(QPainter&)>;

QIcon Draw(const Drawing& drawing) {
    QPixmap pixmap(kSize, kSize);
    // A new pixmap's pixels are undefined until filled; transparent ones let the button's
    // background show around the drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawing(painter);
    // The painter has to let go of the pixmap before the icon takes its copy.
    painter.end();
    return QIcon(pixmap);
}

// Callers pass edges at half pixels: a pen one pixel wide, centred there, fills exactly one row or
// column and stays sharp despite the antialiasing. The line pen and the fill are still set on
// return.
void Page(QPainter& p, const QRectF& r, const QColor& fill = Qt::white) {
    p.setPen(QPen(kOutline, 1));
    p.setBrush(fill);
    p.drawRect(r);
    p.setPen(QPen(QColor(140, 140, 160), 1));
    // For a page from 1.5 to 14.5 the lines lie at 4.5, 6.5, 8.5, 10.5 and 12.5; the next, 14.5,
    // is past the limit of 13.5.
    for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 2) {
        p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

void OpenFile(QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 0), 1));
    p.setBrush(QColor(240, 200, 80));
    p.drawRect(QRectF(1.5, 4.5, 12, 9));
    p.drawRect(QRectF(1.5, 3.5, 5, 2));
    QPainterPath lid;
    lid.moveTo(3.5, 7.5);
    lid.lineTo(15.5, 7.5);
    lid.lineTo(13.5, 13.5);
    lid.lineTo(1.5, 13.5);
    lid.closeSubpath();
    p.setBrush(QColor(255, 225, 120));
    p.drawPath(lid);
}

void ReloadFile(QPainter& p) {
    p.setPen(QPen(QColor(0, 130, 60), 2));
    p.setBrush(Qt::NoBrush);
    // Angles count in sixteenths of a degree, anticlockwise from three o'clock. From 100 the arc
    // sweeps 290 degrees and ends at 390, that is 30, which leaves a gap of 70 degrees at the
    // upper right for the arrow head.
    p.drawArc(QRectF(2.5, 2.5, 11, 11), 100 * 16, 290 * 16);
    QPainterPath head;
    head.moveTo(7, 0.5);
    head.lineTo(11, 3.5);
    head.lineTo(7, 6.5);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 130, 60));
    p.drawPath(head);
}

// Only the top, left and right of the rectangle count; the strokes are always 3 high. With left 2,
// top 2.5 and width 7 they run from (4, 2.5) to (3, 5.5) and from (8, 2.5) to (7, 5.5).
void Quotes(QPainter& p, const QRectF& r, const QColor& colour) {
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.left() + 2, r.top()), QPointF(r.left() + 1, r.top() + 3));
    p.drawLine(QPointF(r.right() - 1, r.top()), QPointF(r.right() - 2, r.top() + 3));
}

void GenerateString(QPainter& p) {
    Page(p, QRectF(1.5, 1.5, 10, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 150, 0));
    QPainterPath play;
    play.moveTo(8, 6);
    play.lineTo(15.5, 10.5);
    play.lineTo(8, 15);
    play.closeSubpath();
    p.drawPath(play);
    Quotes(p, QRectF(2, 2.5, 7, 4), QColor(128, 0, 0));
}

void Close(QPainter& p) {
    p.setPen(QPen(QColor(120, 60, 20), 1));
    p.setBrush(QColor(180, 110, 60));
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    p.setBrush(QColor(250, 220, 80));
    p.drawEllipse(QPointF(10.5, 8.5), 1, 1);
    // The cross comes last, so that it lies over the corner of the brown rectangle.
    p.setPen(QPen(QColor(200, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(1, 1), QPointF(6, 6));
    p.drawLine(QPointF(6, 1), QPointF(1, 6));
}

void Info(QPainter& p) {
    p.setPen(QPen(QColor(0, 60, 160), 1));
    p.setBrush(QColor(40, 110, 210));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 4.8), 1.3, 1.3);
    p.drawRect(QRectF(7, 7, 2, 5.5));
}

void Copy(QPainter& p) {
    Page(p, QRectF(1.5, 1.5, 8, 10));
    // The second page's white fill hides the part of the first that it overlaps.
    Page(p, QRectF(6.5, 4.5, 8, 10));
}

void Paste(QPainter& p) {
    p.setPen(QPen(QColor(110, 70, 20), 1));
    p.setBrush(QColor(190, 140, 70));
    p.drawRect(QRectF(1.5, 2.5, 10, 12));
    p.setBrush(QColor(170, 170, 170));
    p.drawRect(QRectF(4.5, 1.5, 4, 3));
    Page(p, QRectF(6.5, 6.5, 8, 8.5));
}

void Options(QPainter& p) {
    // With the origin at the centre, each turn of 45 degrees swings the next tooth around the
    // middle; eight of them make the full circle. The shift needs no undoing, since Draw discards
    // the painter afterwards.
    p.translate(8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 110, 120));
    for (int tooth = 0; tooth < 8; ++tooth) {
        p.drawRect(QRectF(-1.5, -7.5, 3, 4));
        p.rotate(45);
    }
    // Drawn after the teeth, the disc of radius 5.2 covers their inner ends, which reach in to
    // 3.5. The hole is light grey paint, not transparency.
    p.drawEllipse(QPointF(0, 0), 5.2, 5.2);
    p.setBrush(QColor(230, 230, 235));
    p.drawEllipse(QPointF(0, 0), 2.2, 2.2);
}

void GenerateCopyHide(QPainter& p) {
    Page(p, QRectF(1.5, 1.5, 10, 11));
    Quotes(p, QRectF(2, 2.5, 7, 4), QColor(128, 0, 0));
    QPainterPath bolt;
    bolt.moveTo(12, 0.5);
    bolt.lineTo(8, 8);
    bolt.lineTo(11, 8);
    bolt.lineTo(9, 15.5);
    bolt.lineTo(15, 6);
    bolt.lineTo(12, 6);
    bolt.lineTo(14.5, 0.5);
    bolt.closeSubpath();
    p.setPen(QPen(QColor(170, 110, 0), 1));
    p.setBrush(QColor(255, 200, 0));
    p.drawPath(bolt);
}

// A page whose quotes come off it: a declaration back to its text.
void TextFromDeclaration(QPainter& p) {
    // The page starts at 4.5 rather than 1.5, which leaves room at the left for the arrow's tip.
    Page(p, QRectF(4.5, 1.5, 10, 13));
    Quotes(p, QRectF(5, 2.5, 7, 4), QColor(128, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 110, 170));
    QPainterPath back;
    back.moveTo(0.5, 10.5);
    back.lineTo(6, 6);
    back.lineTo(6, 8.5);
    back.lineTo(10, 8.5);
    back.lineTo(10, 12.5);
    back.lineTo(6, 12.5);
    back.lineTo(6, 15);
    back.closeSubpath();
    p.drawPath(back);
}

}  // namespace

QIcon ActionPicture(int index) {
    switch (index) {
        case picOpenFile:
            return Draw(OpenFile);
        case picReloadFile:
            return Draw(ReloadFile);
        case picGenerateString:
            return Draw(GenerateString);
        case picClose:
            return Draw(Close);
        case picInfo:
            return Draw(Info);
        case picCopy:
            return Draw(Copy);
        case picPaste:
            return Draw(Paste);
        case picOptions:
            return Draw(Options);
        case picGenerateCopyHide:
            return Draw(GenerateCopyHide);
        case picTextFromDeclaration:
            return Draw(TextFromDeclaration);
        // The numbers 2 and 6 lie between the pictures' indexes but have none, so they end here
        // too.
        default:
            return {};
    }
}

}  // namespace quotary
