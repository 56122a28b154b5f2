#pragma once

#include "print/PainterPageDevice.h"
#include "print/PrintRun.h"

#include <QBuffer>
#include <QPdfWriter>
#include <functional>
#include <memory>
#include <optional>

namespace keelwise {

// A report file being written. The pages are rendered in memory and saved in
// one step once the run has produced them, so a failed run or a failed save
// leaves any earlier file as it was.
class PdfReportFile {
public:
    explicit PdfReportFile(const QString& path);
    ~PdfReportFile();

    // False, with the reason in error(), when the path names something that
    // may not be replaced (a FIFO, a device).
    bool open();
    PageDevice& device() { return *device_; }
    // Puts the finished file in place; false with error() on failure.
    bool commit();
    void discard();

    const UserMessage& error() const { return error_; }

    // Sheets are rendered at this resolution so that text widths and
    // positions come out as the fonts' own metrics give them.
    static constexpr int DotsPerInch = 1200;

private:
    QString path_;
    QBuffer pages_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<PainterPageDevice> device_;
    UserMessage error_;
};

// Writes what `draw` draws on the device of a PdfReportFile as an A4 PDF
// file: any earlier file stays as it was when drawing fails or draws no
// sheet, or when the file cannot be saved.
PrintResult writePdfReport(const QString& path, const std::function<PrintResult(PageDevice& device)>& draw);

// Writes the chosen sections of the report as an A4 PDF file.
PrintResult printReportToPdf(const Configuration& config, const PrintSections& sections, const QString& path,
                             PrintProgress* progress = nullptr);

}  // namespace keelwise
