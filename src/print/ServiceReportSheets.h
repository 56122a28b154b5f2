#pragma once

#include <QString>

namespace keelwise {

class PageDevice;

// The sheets of the service report as its layout flows down them: the page
// frame of the configuration report (the ship and the title in a box at the
// top, the page number in a box at the foot) and the room left between.
//
// A report is laid out twice: a counting pass, which draws nothing and
// learns how many sheets the report takes, and a drawing pass that knows
// it for "Page N of M". Fonts are set in both, so texts measure alike.
class ServiceReportSheets {
public:
    // The body of every sheet, in millimetres from the top of the sheet.
    static constexpr double BodyTop = 30;
    static constexpr double BodyBottom = 265;

    // `sheetCount` 0 makes the counting pass.
    ServiceReportSheets(PageDevice& device, const QString& ship, int sheetCount);

    PageDevice& device() { return device_; }
    int sheet() const { return sheet_; }
    // The sheets the device took; fewer than sheet() once it refused one.
    int sheetsDrawn() const { return sheetsDrawn_; }
    // Where the next thing goes.
    double top() const { return top_; }
    void moveDown(double height) { top_ += height; }

    // Starts the first sheet.
    void start();
    // Makes sure `height` millimetres are left on the sheet, starting the
    // next one when they are not; true when it did. A device that refused
    // the sheet has failed: nothing more is drawn.
    bool makeRoom(double height);

    // Drawing, in the drawing pass only.
    void text(double x, double y, const QString& text);
    void line(double x1, double y1, double x2, double y2);
    void box(double x, double y, double width, double height);

private:
    bool drawing() const { return sheetCount_ > 0 && !failed_; }
    void drawFrame();

    PageDevice& device_;
    QString ship_;
    int sheetCount_;
    int sheet_ = 0;
    int sheetsDrawn_ = 0;
    double top_ = BodyTop;
    bool failed_ = false;
};

}  // namespace keelwise
