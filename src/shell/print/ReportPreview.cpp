/*
 * Shows a report in Qt's preview window by running the caller's drawing function on the printer
 * that the window hands over.
 */
#include "shell/print/ReportPreview.h"

#include "print/printer/PrinterReport.h"
#include "shell/common/MessageBoxes.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace keelwise {

void showReportPreview(QWidget* parent, const ReportDrawing& draw)
{
    UserMessage noPrinter;
    std::unique_ptr<QPrinter> printer = openReportPrinter(QString(), noPrinter);
    if (!printer) {
        // Without a printer the preview lays the sheets out as a PDF would.
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        setUpReportPage(*printer);
    }
    QPrintPreviewDialog preview(printer.get(), parent);
    preview.setObjectName(QStringLiteral("frmPrintPreview"));
    preview.setWindowTitle(QStringLiteral("Print Preview"));
    // Qt emits this signal each time it needs the sheets, so `draw` may run more than once.
    // Capturing it by reference works because exec() returns only after the preview has closed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [parent, &draw](QPrinter* onto) {
        PrinterPageDevice device(*onto);
        const PrintResult result = draw(device);
        if (!result.ok())
            showUserMessage(parent, result.message);
    });
    preview.exec();
}

}  // namespace keelwise
