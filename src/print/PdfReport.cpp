#include "print/PdfReport.h"

#include "print/PrintMessages.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>

namespace keelwise {

PdfReportFile::PdfReportFile(const QString& path) : path_(path), file_(path) {}

PdfReportFile::~PdfReportFile()
{
    // The device's painter must let go of the writer before it goes.
    device_.reset();
    writer_.reset();
}

bool PdfReportFile::open()
{
    if (!file_.open(QIODevice::WriteOnly)) {
        error_ = reportFileFailedMessage(path_, file_.errorString());
        return false;
    }
    writer_ = std::make_unique<QPdfWriter>(&file_);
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
    if (!file_.commit()) {
        error_ = reportFileFailedMessage(path_, file_.errorString());
        return false;
    }
    return true;
}

void PdfReportFile::discard()
{
    if (file_.isOpen())
        file_.cancelWriting();
}

PrintResult printReportToPdf(const Configuration& config, const PrintSections& sections, const QString& path,
                             PrintProgress* progress)
{
    PrintResult result;
    PdfReportFile file(path);
    if (!file.open()) {
        result.status = PrintResult::Status::Failed;
        result.message = file.error();
        return result;
    }
    PrintRun run(config, file.device(), progress);
    result = run.PrintConfiguration(sections);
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

}  // namespace keelwise
