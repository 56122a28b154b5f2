#include "print/PdfReport.h"

#include "file/SafeSave.h"
#include "print/PrintMessages.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>

namespace keelwise {

PdfReportFile::PdfReportFile(const QString& path) : path_(path) {}

PdfReportFile::~PdfReportFile()
{
    // The device's painter must let go of the writer before it goes.
    device_.reset();
    writer_.reset();
}

bool PdfReportFile::open()
{
    // Refused before the pages are drawn rather than after.
    const SaveResult target = checkSaveTarget(path_);
    if (!target.ok()) {
        error_ = reportFileFailedMessage(path_, target.reason);
        return false;
    }
    pages_.open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(&pages_);
    writer_->setResolution(DotsPerInch);
    // The whole sheet is printable on paper that exists only as a file, so
    // the report's millimetres are the sheet's.
    writer_->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                       QPageLayout::Millimeter));
    writer_->setCreator(QStringLiteral("Keelwise"));
    writer_->setTitle(QStringLiteral("Keelwise report"));
    device_ = std::make_unique<PainterPageDevice>(*writer_, QFileInfo(path_).fileName());
    return true;
}

bool PdfReportFile::commit()
{
    // The painter has finished the document by now; the writer goes first so
    // that nothing more reaches the buffer.
    device_.reset();
    writer_.reset();
    const SaveResult save = saveFileSafely(path_, pages_.data());
    if (!save.ok()) {
        error_ = reportFileFailedMessage(path_, save.reason);
        return false;
    }
    return true;
}

void PdfReportFile::discard()
{
    device_.reset();
    writer_.reset();
    pages_.close();
}

PrintResult writePdfReport(const QString& path, const std::function<PrintResult(PageDevice& device)>& draw)
{
    PrintResult result;
    PdfReportFile file(path);
    if (!file.open()) {
        result.status = PrintResult::Status::Failed;
        result.message = file.error();
        return result;
    }
    result = draw(file.device());
    // A run that drew no sheet leaves no file: a PDF needs a page.
    if (!result.ok() || result.pages == 0) {
        file.discard();
        return result;
    }
    if (!file.commit()) {
        result.status = PrintResult::Status::Failed;
        result.message = file.error();
    }
    return result;
}

PrintResult printReportToPdf(const Configuration& config, const PrintSections& sections, const QString& path,
                             PrintProgress* progress)
{
    return writePdfReport(path, [&](PageDevice& device) {
        PrintRun run(config, device, progress);
        return run.PrintConfiguration(sections);
    });
}

}  // namespace keelwise
