/*
 * Drives a whole report: starts the device, calls the chosen section printers with one running
 * page number, ends the job and turns the outcome into a PrintResult. The sections come back into
 * the run through StartSectionPage, which obtains the sheet and draws its header and footer before
 * any section content. ContinuePrinting is the common stop flag, cleared by cancel() as well as by
 * a refused sheet.
 */
#include "print/PrintRun.h"

#include "print/ReportFonts.h"
#include "print/ReportTexts.h"
#include "print/SectionReports.h"
#include "print/SummarySheet.h"

namespace keelwise {

PrintRun::PrintRun(const Configuration& config, PageDevice& device, PrintProgress* progress)
    : config_(config), device_(device), progress_(progress)
{
}

PrintResult PrintRun::PrintConfiguration(const PrintSections& sections)
{
    // Setting both flags again lets the same object run twice; a cancel() made before this point
    // has no effect.
    ContinuePrinting = true;
    firstPage_ = true;
    std::int16_t pageNumber = 0;

    PrintResult result;
    if (!device_.Begin(210, 297)) {
        result.status = PrintResult::Status::Failed;
        result.message = device_.error();
        return result;
    }

    using Section = void (*)(PrintRun&, std::int16_t&);
    const struct {
        bool chosen;
        Section print;
    } order[] = {
        {sections.Summary, PrintSummarySection},
        {sections.Extensions, PrintExtensionsSection},
        {sections.TieLines, PrintTieLinesSection},
        {sections.PublicAddress, PrintPASection},
        {sections.Pins, PrintPinSection},
    };
    for (const auto& section : order) {
        // A section that stops early just returns, so the flag is tested here to keep the
        // following ones from starting.
        if (section.chosen && ContinuePrinting)
            section.print(*this, pageNumber);
    }

    const bool cancelled = !ContinuePrinting;
    device_.EndDoc();
    result.pages = pageNumber;
    // Failure is tested before the cancel, because a refused sheet also clears ContinuePrinting
    // and would otherwise be reported as Cancelled.
    if (device_.failed()) {
        result.status = PrintResult::Status::Failed;
        result.message = device_.error();
    } else if (cancelled) {
        result.status = PrintResult::Status::Cancelled;
    }
    return result;
}

void PrintRun::letPendingInputRun()
{
    // The front end may call cancel() from inside this call; that only clears the flag, which the
    // callers read later.
    if (progress_)
        progress_->processPendingInput();
}

bool PrintRun::StartSectionPage(std::int16_t& pageNumber, const QString& label, const QString& title)
{
    // Counted up first, so that the progress text and the footer carry the new sheet's number.
    ++pageNumber;
    if (progress_)
        progress_->pageStarted(QStringLiteral("Page ") + QString::number(pageNumber) + label);
    // The first sheet of the job is already there; every later page asks
    // for a new one, so the report never starts with an empty sheet.
    bool sheetReady = true;
    if (firstPage_)
        firstPage_ = false;
    else
        sheetReady = device_.NewPage();
    if (sheetReady) {
        PrintPageHeader(title);
        PrintPageFooter(pageNumber);
    }
    // A printer that refuses the sheet, or the job when the first thing is
    // drawn, ends the run; nothing more is drawn.
    if (!sheetReady || device_.failed()) {
        ContinuePrinting = false;
        // The failed sheet is not counted: if sheet 3 is refused, the result reports 2 pages.
        --pageNumber;
        return false;
    }
    return true;
}

void PrintRun::PrintPageHeader(const QString& title)
{
    PageDevice& d = device_;
    d.SetLineWidth(4);
    d.DrawBox(20, 15, 175, 8);
    d.SetFontName(ReportFonts::Sans);
    d.SetX(26);
    d.SetY(16);
    d.SetFontSize(14);
    d.SetBold(true);
    d.PrintText(storedText(config_.System.ShipName));
    d.SetBold(false);
    d.SetX(150);
    d.SetY(16);
    d.PrintText(title);
}

void PrintRun::PrintPageFooter(std::int16_t pageNumber)
{
    // The device keeps the 12-point sans font and the 4-pixel line after this returns, so a
    // section sets its own before drawing.
    PageDevice& d = device_;
    d.SetLineWidth(4);
    d.DrawBox(20, 270, 175, 8);
    d.SetFontName(ReportFonts::Sans);
    d.SetFontSize(12);
    d.SetBold(false);
    d.SetX(26);
    d.SetY(271);
    d.PrintText(QStringLiteral("Page ") + QString::number(pageNumber));
}

}  // namespace keelwise
