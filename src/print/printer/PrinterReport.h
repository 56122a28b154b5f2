#pragma once

#include "model/Configuration.h"
#include "model/UserMessage.h"
#include "print/PainterPageDevice.h"
#include "print/PrintRun.h"

#include <QPrinter>
#include <memory>

namespace keelwise {

// A printer set up for the report: A4 portrait at the printer's own
// resolution. `name` empty picks the default printer. Returns nothing, with
// the reason in `error`, when there is no such printer.
std::unique_ptr<QPrinter> openReportPrinter(const QString& name, UserMessage& error);
// Sets the report's page up on a printer (or a PDF printer): A4 portrait,
// the report placed on the printable area.
void setUpReportPage(QPrinter& printer);

// The drawing layer on a printer: besides what the painter reports, it
// watches the printer's own error state at every sheet and at the end.
class PrinterPageDevice : public PainterPageDevice {
public:
    explicit PrinterPageDevice(QPrinter& printer);

protected:
    bool startNextPage() override;
    bool finishJob() override;

private:
    QPrinter& printer_;
};

// Prints the chosen sections on the named (or the default) printer.
PrintResult printReportOnPrinter(const Configuration& config, const PrintSections& sections,
                                 const QString& printerName, PrintProgress* progress = nullptr);

}  // namespace keelwise
