/*
 * Paints the toolbar's button pictures in code, shows them on a button that swaps between two of
 * them, and collects the program's icon from image files. toolbarPicture draws the bevel first and
 * the symbol over it; the caller hands the up and down results to a ToolbarButton, whose
 * paintEvent picks one by isDown().
 */
#include "shell/ToolbarButton.h"

#include "file/ProgramFolder.h"
#include "shell/common/Twips.h"

#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>

namespace keelwise {

// up_ must be set before the body runs, because sizeHint() reads it to fix the button's size.
ToolbarButton::ToolbarButton(const QString& objectName, const QString& accessibleName, const QPixmap& up,
                             const QPixmap& down, QWidget* parent)
    : QAbstractButton(parent), up_(up), down_(down)
{
    setObjectName(objectName);
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(sizeHint());
}

QSize ToolbarButton::sizeHint() const
{
    // At 96 dpi this is 24 x 22 pixels, the size of the drawn pictures; a larger up picture widens
    // the button, while a smaller one is stretched in paintEvent.
    return twips::size(360, 330).expandedTo(up_.deviceIndependentSize().toSize());
}

void ToolbarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPixmap& picture = isDown() ? down_ : up_;
    painter.drawPixmap(rect(), picture);
}

namespace {

constexpr int PictureWidth = 24;
constexpr int PictureHeight = 22;

void drawBevel(QPainter& p, bool down)
{
    const QColor light(Qt::white);
    const QColor dark(128, 128, 128);
    p.fillRect(0, 0, PictureWidth, PictureHeight, QColor(192, 192, 192));
    p.setPen(down ? dark : light);
    p.drawLine(0, 0, PictureWidth - 1, 0);
    p.drawLine(0, 0, 0, PictureHeight - 1);
    p.setPen(down ? light : dark);
    p.drawLine(0, PictureHeight - 1, PictureWidth - 1, PictureHeight - 1);
    p.drawLine(PictureWidth - 1, 0, PictureWidth - 1, PictureHeight - 1);
}

void drawNew(QPainter& p)
{
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(14, 3);
    page.lineTo(18, 7);
    page.lineTo(18, 18);
    page.lineTo(7, 18);
    page.closeSubpath();
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(14, 3, 14, 7);
    p.drawLine(14, 7, 18, 7);
}

void drawOpen(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 0));
    // An outlined drawRect reaches one pixel beyond its width and height: this one covers x 4 to
    // 17 and y 7 to 17, so the flap's lower corners at (4, 17) and (17, 17) meet it.
    p.drawRect(4, 7, 13, 10);
    p.drawRect(4, 5, 5, 2);
    QPainterPath flap;
    flap.moveTo(4, 17);
    flap.lineTo(8, 10);
    flap.lineTo(20, 10);
    flap.lineTo(17, 17);
    flap.closeSubpath();
    p.setBrush(QColor(128, 128, 0));
    p.drawPath(flap);
}

void drawSave(QPainter& p)
{
    p.setPen(Qt::black);
    p.setBrush(QColor(0, 0, 128));
    p.drawRect(5, 3, 14, 15);
    p.setBrush(Qt::white);
    p.drawRect(8, 3, 8, 6);
    p.setBrush(QColor(192, 192, 192));
    p.drawRect(8, 12, 8, 6);
    p.fillRect(13, 4, 2, 4, Qt::black);
}

}  // namespace

QPixmap toolbarPicture(ToolbarPicture picture, bool down)
{
    // A new pixmap has undefined contents; drawBevel fills all of it, and must do so before the
    // shift below, which is for the symbol alone.
    QPixmap pixmap(PictureWidth, PictureHeight);
    QPainter p(&pixmap);
    drawBevel(p, down);
    // The down picture is the up one pressed in by a pixel.
    if (down)
        p.translate(1, 1);
    switch (picture) {
    case ToolbarPicture::New:
        drawNew(p);
        break;
    case ToolbarPicture::Open:
        drawOpen(p);
        break;
    case ToolbarPicture::Save:
        drawSave(p);
        break;
    }
    return pixmap;
}

QIcon programIcon()
{
    // Drawn at build time beside the program (keelwise-icongen).
    QIcon icon;
    const QString folder = programFolder();
    // Sizes without a file are skipped; with no file at all the returned icon is null.
    for (const int side : {16, 32, 48, 64}) {
        const QString path = folder + QStringLiteral("/keelwise-%1.png").arg(side);
        if (QFileInfo::exists(path))
            icon.addFile(path, QSize(side, side));
    }
    const QString large = folder + QStringLiteral("/keelwise.png");
    if (QFileInfo::exists(large))
        icon.addFile(large, QSize(128, 128));
    return icon;
}

}  // namespace keelwise
