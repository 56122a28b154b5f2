#pragma once

#include "print/PainterPageDevice.h"
#include "print/PrintRun.h"

#include <QPdfWriter>
#include <QSaveFile>
#include <memory>
#include <optional>

namespace keelwise {

// A report file being written. The file only replaces an existing one when
// the run has produced its pages; a failed run leaves any earlier file as it
// was.
class PdfReportFile {
public:
    explicit PdfReportFile(const QString& path);
    ~PdfReportFile();

    // False, with the reason in error(), when the file cannot be created.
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
    QSaveFile file_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<PainterPageDevice> device_;
    UserMessage error_;
};

// Writes the chosen sections of the report as an A4 PDF file.
PrintResult printReportToPdf(const Configuration& config, const PrintSections& sections, const QString& path,
                             PrintProgress* progress = nullptr);

}  // namespace keelwise
