/*
 * Joins the report's drawing to the PDF writer, which receives the drawing as a callback.
 */
#include "print/PdfReport.h"
#include "print/ServiceReport.h"

namespace keelwise {

PrintResult printServiceReportToPdf(const ServiceReportContent& content, const QString& path)
{
    return writePdfReport(path, [&content](PageDevice& device) { return printServiceReport(content, device); });
}

}  // namespace keelwise
