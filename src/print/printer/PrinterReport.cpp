/*
 * Runs a report on a system printer. printReportOnPrinter finds and sets up the printer, wraps it
 * in a PrinterPageDevice and lets a PrintRun draw on that. At a new page and at the end, the
 * device lets the base class do its step first, then looks at the printer's own state and turns an
 * error there into a failure with a message.
 */
#include "print/printer/PrinterReport.h"

#include "print/PrintMessages.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>

namespace keelwise {

std::unique_ptr<QPrinter> openReportPrinter(const QString& name, UserMessage& error)
{
    const QPrinterInfo info = name.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        error = name.isEmpty() ? noPrinterMessage() : unknownPrinterMessage(name);
        return nullptr;
    }
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    if (!printer->isValid()) {
        // The name comes from the info, since `name` is empty when the default printer was picked.
        error = printStartFailedMessage(info.printerName());
        return nullptr;
    }
    printer->setDocName(QStringLiteral("Keelwise report"));
    setUpReportPage(*printer);
    return printer;
}

void setUpReportPage(QPrinter& printer)
{
    printer.setFullPage(false);  // the report's offsets assume the printable area
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}

PrinterPageDevice::PrinterPageDevice(QPrinter& printer)
    : PainterPageDevice(printer, printer.printerName()), printer_(printer)
{
}

bool PrinterPageDevice::startNextPage()
{
    if (!PainterPageDevice::startNextPage())
        return false;
    // The painter's step can succeed while the printer is already in its error state, so both are
    // asked.
    if (printer_.printerState() == QPrinter::Error) {
        fail(printPageFailedMessage(printer_.printerName()));
        return false;
    }
    return true;
}

bool PrinterPageDevice::finishJob()
{
    if (!PainterPageDevice::finishJob())
        return false;
    if (printer_.printerState() == QPrinter::Error) {
        fail(printFinishFailedMessage(printer_.printerName()));
        return false;
    }
    return true;
}

PrintResult printReportOnPrinter(const Configuration& config, const PrintSections& sections,
                                 const QString& printerName, PrintProgress* progress)
{
    PrintResult result;
    std::unique_ptr<QPrinter> printer = openReportPrinter(printerName, result.message);
    if (!printer) {
        result.status = PrintResult::Status::Failed;
        return result;
    }
    // The device refers to the printer and the run is built on the device, so they are declared in
    // this order and go away in the reverse one.
    PrinterPageDevice device(*printer);
    PrintRun run(config, device, progress);
    return run.PrintConfiguration(sections);
}

}  // namespace keelwise
