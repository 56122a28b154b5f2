#include "print/PdfReport.h"
#include "print/ServiceReport.h"

namespace keelwise {

PrintResult printServiceReportToPdf(const ServiceReportContent& content, const QString& path)
{
    PrintResult result;
    PdfReportFile file(path);
    if (!file.open()) {
        result.status = PrintResult::Status::Failed;
        result.message = file.error();
        return result;
    }
    result = printServiceReport(content, file.device());
    if (!result.ok()) {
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
