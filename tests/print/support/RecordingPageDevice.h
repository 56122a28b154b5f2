#pragma once

#include "print/PageDevice.h"

#include <QImage>
#include <vector>

namespace keelwise {

// One thing a report asked the device to do, in device coordinates
// (millimetres from the corner of the printable area).
struct RecordedOperation {
    enum class Kind { Text, Line, Box, NewPage };

    Kind kind = Kind::Text;
    int sheet = 1;  // sheet of the job it lands on, from 1
    QString text;
    QPointF from;   // text: top-left; line: first point; box: top-left corner
    QPointF to;     // line: second point; box: bottom-right corner
    QString fontName;
    double points = 0;
    bool bold = false;
    int lineWidth = 0;
};

// A device that paints nothing and keeps every operation, so that the page
// layout can be examined without paper. Its printable area is chosen by the
// caller, and it can be told to fail like a printer does.
class RecordingPageDevice : public PageDevice {
public:
    explicit RecordingPageDevice(QSizeF printableArea = QSizeF(210, 297));

    const std::vector<RecordedOperation>& operations() const { return operations_; }
    bool jobStarted() const { return jobStarted_; }
    bool jobFinished() const { return jobFinished_; }
    int sheetCount() const { return jobStarted_ ? sheet_ : 0; }

    // Failures to imitate: refuse the job, refuse to start sheet `sheet`
    // (2 or more), or fail at the end.
    void failStart() { failStart_ = true; }
    void failOnSheet(int sheet) { failOnSheet_ = sheet; }
    void failFinish() { failFinish_ = true; }

protected:
    QSizeF printableSize() const override { return printableArea_; }
    bool startJob() override;
    void paintText(QPointF topLeft, const QString& text, const QFont& font) override;
    double textWidth(const QString& text, const QFont& font) override;
    void paintLine(QPointF from, QPointF to, int widthPixels) override;
    void paintBox(const QRectF& box, int widthPixels) override;
    bool startNextPage() override;
    bool finishJob() override;

private:
    QSizeF printableArea_;
    QImage measure_;  // a 1200 dpi surface to measure text on
    std::vector<RecordedOperation> operations_;
    int sheet_ = 1;
    bool jobStarted_ = false;
    bool jobFinished_ = false;
    bool failStart_ = false;
    int failOnSheet_ = 0;
    bool failFinish_ = false;
};

}  // namespace keelwise
