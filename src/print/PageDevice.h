#pragma once

#include "model/UserMessage.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace keelwise {

// A number as the report prints it: a blank in place of a positive number's
// sign and one blank after it, so " 12 " and "-3 ". The second form frames a
// number already written out ("0042").
QString printNumberText(int value);
QString printNumberText(const QString& number);

// The drawing layer every report page goes through. Callers work in
// millimetres from the top-left corner of an A4 portrait sheet; a text
// position is the top-left corner of the text. The device's coordinates
// start at the corner of its printable area, so every position is reduced by
// half the difference between the sheet and that area.
//
// The public operations keep the position, font and line width; a concrete
// device only paints in its own coordinates (millimetres from the corner of
// the printable area) and reports whether the job is still sound.
class PageDevice {
public:
    virtual ~PageDevice() = default;
    PageDevice(const PageDevice&) = delete;
    PageDevice& operator=(const PageDevice&) = delete;

    // Computes the offsets and starts the print job; false (with error())
    // when the job cannot be started.
    bool Begin(double pageWidth, double pageHeight);

    void SetX(double x) { currentX_ = x - horizontalOffset_; }
    void SetY(double y) { currentY_ = y - verticalOffset_; }

    // Prints at the current position and leaves it just after the text.
    void PrintText(const QString& value);
    void PrintText(int value) { PrintText(printNumberText(value)); }
    // How wide `value` prints in the current font, in millimetres, by the
    // device's own metrics: what a layout needs to wrap or cut a text so
    // that it stays in its column. Valid once Begin has run.
    double TextWidth(const QString& value) { return textWidth(value, font_); }

    void DrawLine(double x1, double y1, double x2, double y2);
    void DrawBox(double x, double y, double width, double height);
    void SetLineWidth(int pixels) { lineWidth_ = pixels; }

    void SetFontName(const QString& name) { font_.setFamily(name); }
    void SetFontSize(double points) { font_.setPointSizeF(points); }
    void SetBold(bool on) { font_.setBold(on); }

    // Ends the current page and starts the next; false once the device has
    // failed.
    bool NewPage();
    // Ends the job; the device then hands the pages on. False when that
    // fails.
    bool EndDoc();

    double horizontalOffset() const { return horizontalOffset_; }
    double verticalOffset() const { return verticalOffset_; }
    // The current position in device coordinates.
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    int lineWidth() const { return lineWidth_; }
    const QFont& font() const { return font_; }

    bool failed() const { return !error_.isEmpty(); }
    const UserMessage& error() const { return error_; }

protected:
    PageDevice();

    // Width and height of the printable area in millimetres.
    virtual QSizeF printableSize() const = 0;
    virtual bool startJob() = 0;
    virtual void paintText(QPointF topLeft, const QString& text, const QFont& font) = 0;
    // Advance width of the text in millimetres.
    virtual double textWidth(const QString& text, const QFont& font) = 0;
    virtual void paintLine(QPointF from, QPointF to, int widthPixels) = 0;
    virtual void paintBox(const QRectF& box, int widthPixels) = 0;
    virtual bool startNextPage() = 0;
    virtual bool finishJob() = 0;

    // A device that fails says why; the first failure is kept.
    void fail(const UserMessage& message);

private:
    double horizontalOffset_ = 0;
    double verticalOffset_ = 0;
    double currentX_ = 0;
    double currentY_ = 0;
    int lineWidth_ = 1;
    QFont font_;
    bool started_ = false;
    UserMessage error_;
};

}  // namespace keelwise
