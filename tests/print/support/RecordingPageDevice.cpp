/*
 * Stands in for a printer by appending each drawing call to one list, in call order and stamped
 * with the current sheet. Starting a further page advances the sheet counter first, so the page
 * mark carries the new number. Starting the job, starting a page and finishing can each be made to
 * fail; they then report a message, return false and leave the recorded state as it was.
 */
#include "print/support/RecordingPageDevice.h"

#include "print/PrintMessages.h"

#include <QFontMetricsF>

namespace keelwise {

namespace {
constexpr int MeasureDotsPerInch = 1200;
constexpr double MillimetresPerInch = 25.4;
const QString RecorderName = QStringLiteral("The recording device");
}  // namespace

RecordingPageDevice::RecordingPageDevice(QSizeF printableArea)
    : printableArea_(printableArea), measure_(1, 1, QImage::Format_Mono)
{
    // QImage keeps its resolution in whole dots per metre: 1200 * 1000 / 25.4 rounds to 47244.
    const int dotsPerMetre = qRound(MeasureDotsPerInch * 1000 / MillimetresPerInch);
    measure_.setDotsPerMeterX(dotsPerMetre);
    measure_.setDotsPerMeterY(dotsPerMetre);
}

bool RecordingPageDevice::startJob()
{
    if (failStart_) {
        fail(printStartFailedMessage(RecorderName));
        return false;
    }
    jobStarted_ = true;
    return true;
}

void RecordingPageDevice::paintText(QPointF topLeft, const QString& text, const QFont& font)
{
    RecordedOperation op;
    op.kind = RecordedOperation::Kind::Text;
    op.sheet = sheet_;
    op.text = text;
    op.from = topLeft;
    op.fontName = font.family();
    op.points = font.pointSizeF();
    op.bold = font.bold();
    operations_.push_back(op);
}

double RecordingPageDevice::textWidth(const QString& text, const QFont& font)
{
    // The metrics are in dots of the measuring image, so 600 dots become 12.7 mm.
    return QFontMetricsF(font, &measure_).horizontalAdvance(text) * MillimetresPerInch / MeasureDotsPerInch;
}

void RecordingPageDevice::paintLine(QPointF from, QPointF to, int widthPixels)
{
    RecordedOperation op;
    op.kind = RecordedOperation::Kind::Line;
    op.sheet = sheet_;
    op.from = from;
    op.to = to;
    op.lineWidth = widthPixels;
    operations_.push_back(op);
}

void RecordingPageDevice::paintBox(const QRectF& box, int widthPixels)
{
    RecordedOperation op;
    op.kind = RecordedOperation::Kind::Box;
    op.sheet = sheet_;
    op.from = box.topLeft();
    op.to = box.bottomRight();
    op.lineWidth = widthPixels;
    operations_.push_back(op);
}

bool RecordingPageDevice::startNextPage()
{
    // Tested before the counter moves, so a value of 2 refuses the first call. The default 0 never
    // matches, since sheets count from 1.
    if (failOnSheet_ == sheet_ + 1) {
        fail(printPageFailedMessage(RecorderName));
        return false;
    }
    ++sheet_;
    RecordedOperation op;
    op.kind = RecordedOperation::Kind::NewPage;
    op.sheet = sheet_;
    operations_.push_back(op);
    return true;
}

bool RecordingPageDevice::finishJob()
{
    if (failFinish_) {
        fail(printFinishFailedMessage(RecorderName));
        return false;
    }
    jobFinished_ = true;
    return true;
}

}  // namespace keelwise
