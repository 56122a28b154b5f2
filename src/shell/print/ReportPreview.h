#pragma once

#include "print/PageDevice.h"
#include "print/PrintRun.h"

#include <functional>

class QWidget;

namespace keelwise {

// Draws a report on the device it is given, from Begin to EndDoc.
using ReportDrawing = std::function<PrintResult(PageDevice&)>;

// The "Print Preview" window (frmPrintPreview) of a report: the sheets as
// the default printer lays them out, or as a PDF file would when there is
// no printer; its own buttons print them. A failed drawing is shown in a
// message.
void showReportPreview(QWidget* parent, const ReportDrawing& draw);

}  // namespace keelwise
