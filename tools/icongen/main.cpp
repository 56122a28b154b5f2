// Draws the pictures shipped with the desktop program into the data folder:
// the member lists' drag icons (dragok.ICO, nodrag.ICO, 32 x 32) and the
// program's icon (keelwise.png and its sizes for the desktop's menus).
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

QImage blank(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// An arrow pointer with a small box under it: a member being carried.
void drawCarriedBox(QPainter& p)
{
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 17);
    arrow.lineTo(5, 13);
    arrow.lineTo(8, 20);
    arrow.lineTo(10, 19);
    arrow.lineTo(7, 12);
    arrow.lineTo(12, 12);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(arrow);
    p.setBrush(QColor(255, 255, 255));
    p.drawRect(12, 18, 16, 9);
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawLine(14, 22, 26, 22);
}

QImage dragOk()
{
    QImage image = blank(32);
    QPainter p(&image);
    drawCarriedBox(p);
    // A green tick: this box takes the drop.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 150, 0), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(18, 8);
    tick.lineTo(22, 12);
    tick.lineTo(30, 2);
    p.drawPath(tick);
    return image;
}

QImage noDrag()
{
    QImage image = blank(32);
    QPainter p(&image);
    drawCarriedBox(p);
    // A red "no entry" ring: nothing to drop on here.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 0, 0), 3));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(24, 8), 6, 6);
    p.drawLine(QPointF(20, 12), QPointF(28, 4));
    return image;
}

QImage programIcon(int side)
{
    QImage image = blank(side);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 64.0, side / 64.0);
    // A telephone handset over a ship's hull on a navy disc.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 40, 110));
    p.drawEllipse(2, 2, 60, 60);
    p.setBrush(QColor(200, 30, 30));
    QPainterPath hull;
    hull.moveTo(12, 40);
    hull.lineTo(52, 40);
    hull.lineTo(44, 50);
    hull.lineTo(20, 50);
    hull.closeSubpath();
    p.drawPath(hull);
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(16, 12, 32, 30, 20 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(13, 22, 10, 8, 3, 3);
    p.drawRoundedRect(41, 22, 10, 8, 3, 3);
    return image;
}

bool write(const QImage& image, const QString& path, const char* format)
{
    QImageWriter writer(path, format);
    if (!writer.write(image)) {
        std::fprintf(stderr, "icongen: %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: keelwise-icongen FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    bool ok = write(dragOk(), folder + QStringLiteral("/dragok.ICO"), "ico");
    ok = write(noDrag(), folder + QStringLiteral("/nodrag.ICO"), "ico") && ok;
    ok = write(programIcon(128), folder + QStringLiteral("/keelwise.png"), "png") && ok;
    for (const int side : {16, 32, 48, 64})
        ok = write(programIcon(side), folder + QStringLiteral("/keelwise-%1.png").arg(side), "png") && ok;
    return ok ? 0 : 1;
}
