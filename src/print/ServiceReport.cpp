/*
 * Lays out a service report on A4 sheets: facts, a table of changed records, the verify outcome
 * and a signature block, in that order. The same layout runs twice over the same rows, first to
 * learn the number of sheets and then again with that number as the total. Each step measures its
 * wrapped text in the device's current font, asks the sheets object for room, draws at the current
 * top and moves the top down by what it used. The font and line width live on the device and carry
 * over from step to step, so each section sets its own font before it measures.
 */
#include "print/ServiceReport.h"

#include "compare/PinMasking.h"
#include "print/ReportDrawing.h"
#include "print/ServiceReportFacts.h"
#include "print/ServiceReportRows.h"
#include "print/ServiceReportSheets.h"
#include "print/ServiceReportText.h"

#include <algorithm>

namespace keelwise {

using namespace drawing;

namespace {

const QString ChangesHeading = QStringLiteral("Records changed");

// Millimetres on the sheet. Texts sit 1 mm below the top of their line, as
// in the configuration report.
constexpr double Left = 20;
constexpr double Right = 195;
constexpr double TextLeft = 26;
// Stops 2 mm short of the right rule: 195 - 2 - 26 = 167 mm.
constexpr double TextWidth = Right - 2 - TextLeft;

constexpr double FactValueX = 70;
constexpr double FactValueWidth = Right - 2 - FactValueX;
constexpr double LineStep12 = 5;    // a 12-point line
constexpr double LineStep10 = 4.5;  // a 10-point line

constexpr double HeadingHeight = 6;
constexpr double HeadingStep = 9;  // from a heading to what follows it
constexpr double SectionGap = 8;
constexpr double AfterFacts = 7;

// The table: record, field, old value, new value; a cell's text starts 2 mm
// inside its rules and keeps 2 mm from the next.
constexpr double ColumnRules[] = {20, 48, 98, 146.5, 195};
// One less than the number of column rules, because column c lies between rules c and c + 1. The
// title and cell arrays below follow the same left-to-right order.
constexpr int ColumnCount = 4;
constexpr double CellInset = 2;
constexpr double TableLineWidth = 2;

constexpr double SignatureColumns[] = {26, 115};
constexpr double SignatureWidth = 75;
constexpr double SignatureCaptionStep = 6;
constexpr double SignatureLineStep = 12;
constexpr int SignatureLines = 3;
// 9 + 6 + 12 * 3 = 51 mm, the heading included, so that one request for room covers the whole
// block.
constexpr double SignatureBlockHeight =
    HeadingStep + SignatureCaptionStep + SignatureLineStep * SignatureLines;

double cellX(int column) { return ColumnRules[column] + CellInset; }
// The inset is taken off both sides: the record column is 48 - 20 - 4 = 24 mm wide for text, the
// field column 46 mm.
double cellWidth(int column) { return ColumnRules[column + 1] - ColumnRules[column] - 2 * CellInset; }
// The height of a table line of `lines` 10-point lines.
double rowHeight(int lines) { return 5 + LineStep10 * (lines - 1); }

// One pass over the report. It keeps references to the sheets, the content and the rows, so all
// three must outlive it.
class ServiceReportLayout {
public:
    ServiceReportLayout(ServiceReportSheets& sheets, const ServiceReportContent& content,
                        const std::vector<ServiceReportRow>& rows)
        : sheets_(sheets), d_(sheets.device()), content_(content), rows_(rows)
    {
    }

    void layOut()
    {
        sheets_.start();
        facts();
        changes();
        verify();
        signatures();
    }

private:
    void facts()
    {
        useFont(d_, ReportFonts::Serif, 12, false);
        for (const ServiceReportFact& fact : serviceReportFacts(content_)) {
            // Wrapping comes before the request for room because the number of lines decides the
            // height: a value of three lines asks for 15 mm and stays together with its label.
            const QStringList lines = wrappedLines(d_, fact.value, FactValueWidth);
            sheets_.makeRoom(LineStep12 * double(lines.size()));
            sheets_.text(TextLeft, sheets_.top() + 1, fact.label);
            // The label was drawn without moving the top, so the value's first line lands beside
            // it; the paragraph then moves down past all its lines.
            paragraph(FactValueX, lines, LineStep12);
        }
        sheets_.moveDown(AfterFacts);
    }

    void changes()
    {
        useFont(d_, ReportFonts::Serif, 10, false);
        const QStringList against = content_.changesAgainst.isEmpty()
                                        ? QStringList()
                                        : wrappedLines(d_, QStringLiteral("Measured against: ") + content_.changesAgainst,
                                                       TextWidth);
        // Asks for the heading, the basis text and two single-line table rows together, so that
        // the heading does not stand alone at the foot of a sheet. With one basis line that is 9 +
        // 4.5 + 10 = 23.5 mm.
        sheets_.makeRoom(HeadingStep + LineStep10 * double(against.size()) + 2 * rowHeight(1));
        heading(ChangesHeading);
        if (!against.isEmpty()) {
            useFont(d_, ReportFonts::Serif, 10, false);
            paragraph(TextLeft, against, LineStep10);
            sheets_.moveDown(2);
        }
        if (rows_.empty()) {
            useFont(d_, ReportFonts::Serif, 10, false);
            sheets_.text(TextLeft, sheets_.top() + 1, QStringLiteral("No record changed."));
            sheets_.moveDown(rowHeight(1));
        } else {
            columnHeadings();
            for (std::size_t i = 0; i < rows_.size(); ++i)
                row(i);
        }
        sheets_.moveDown(SectionGap);
    }

    void columnHeadings()
    {
        static const QString titles[ColumnCount] = {QStringLiteral("Record"), QStringLiteral("Field"),
                                                    QStringLiteral("Old value"), QStringLiteral("New value")};
        useFont(d_, ReportFonts::Serif, 10, true);
        const double top = sheets_.top();
        for (int c = 0; c < ColumnCount; ++c)
            sheets_.text(cellX(c), top + 1, titles[c]);
        d_.SetBold(false);
        d_.SetLineWidth(TableLineWidth);
        // The table's top rule is drawn here once; every row below adds just its bottom rule and
        // shares the one above it.
        sheets_.line(Left, top, Right, top);
        rowRules(top, rowHeight(1));
        sheets_.moveDown(rowHeight(1));
    }

    // A row that does not fit goes to the next sheet, under the headings
    // again and with its record named again.
    void row(std::size_t index)
    {
        const ServiceReportRow& row = rows_[index];
        useFont(d_, ReportFonts::Serif, 10, false);
        const QString cells[ColumnCount] = {row.record, row.field, row.oldValue, row.newValue};
        QStringList lines[ColumnCount];
        // The tallest cell sets the row's height. The record's lines count even when its name is
        // then left out, because the name is needed again if the row moves to a new sheet. With
        // two lines in the tallest cell the row is 9.5 mm high.
        int height = 1;
        for (int c = 0; c < ColumnCount; ++c) {
            lines[c] = wrappedLines(d_, cells[c], cellWidth(c));
            height = std::max(height, int(lines[c].size()));
        }
        // Only the row directly before is compared, so a record's name is printed once for a run
        // of adjacent rows.
        bool sameRecord = index > 0 && rows_[index - 1].record == row.record;
        if (sheets_.makeRoom(rowHeight(height))) {
            heading(ChangesHeading);
            columnHeadings();
            sameRecord = false;
        }
        // Set again because the headings on a new sheet leave another font behind; the cells must
        // print in the font they were measured in.
        useFont(d_, ReportFonts::Serif, 10, false);
        const double top = sheets_.top();
        for (int c = sameRecord ? 1 : 0; c < ColumnCount; ++c) {
            for (qsizetype l = 0; l < lines[c].size(); ++l)
                sheets_.text(cellX(c), top + 1 + LineStep10 * double(l), lines[c][l]);
        }
        d_.SetLineWidth(TableLineWidth);
        rowRules(top, rowHeight(height));
        sheets_.moveDown(rowHeight(height));
    }

    // The rule under a row and the column rules beside it.
    void rowRules(double top, double height)
    {
        sheets_.line(Left, top + height, Right, top + height);
        for (double x : ColumnRules)
            sheets_.line(x, top, x, top + height);
    }

    void verify()
    {
        useFont(d_, ReportFonts::Serif, 12, false);
        const QString outcome =
            content_.verify.isEmpty() ? QStringLiteral("The exchange was not read back.") : content_.verify;
        const QStringList lines = wrappedLines(d_, outcome, TextWidth);
        // Room for the heading and one line, 14 mm; the remaining lines ask for their own, so a
        // long outcome may continue on the next sheet.
        sheets_.makeRoom(HeadingStep + LineStep12);
        heading(QStringLiteral("Verify"));
        useFont(d_, ReportFonts::Serif, 12, false);
        for (const QString& line : lines) {
            sheets_.makeRoom(LineStep12);
            sheets_.text(TextLeft, sheets_.top() + 1, line);
            sheets_.moveDown(LineStep12);
        }
        sheets_.moveDown(SectionGap);
    }

    // Kept on one sheet: a line to sign, one for the name and one for the
    // date, for the technician and for the master.
    void signatures()
    {
        sheets_.makeRoom(SignatureBlockHeight);
        heading(QStringLiteral("Signatures"));
        static const QString signers[] = {QStringLiteral("Technician"), QStringLiteral("Master")};
        static const QString captions[SignatureLines] = {QStringLiteral("Signature"), QStringLiteral("Name"),
                                                         QStringLiteral("Date")};
        const double top = sheets_.top();
        for (int s = 0; s < 2; ++s) {
            const double x = SignatureColumns[s];
            useFont(d_, ReportFonts::Serif, 12, true);
            sheets_.text(x, top + 1, signers[s]);
            useFont(d_, ReportFonts::Serif, 9, false);
            d_.SetLineWidth(TableLineWidth);
            for (int l = 0; l < SignatureLines; ++l) {
                // With 12 mm a line the rules fall 14, 26 and 38 mm below the top, each with its
                // caption 0.5 mm under it.
                const double rule = top + SignatureCaptionStep + SignatureLineStep * (l + 1) - 4;
                sheets_.line(x, rule, x + SignatureWidth, rule);
                sheets_.text(x, rule + 0.5, captions[l]);
            }
        }
        // Both signers were drawn from the same top, so the block's height is moved past once,
        // after the loop.
        sheets_.moveDown(SignatureCaptionStep + SignatureLineStep * SignatureLines);
    }

    // The summary sheet's heading: a bold title in a box across the sheet.
    void heading(const QString& title)
    {
        const double top = sheets_.top();
        d_.SetLineWidth(4);
        sheets_.box(Left, top, Right - Left, HeadingHeight);
        useFont(d_, ReportFonts::Sans, 12, true);
        sheets_.text(TextLeft, top + 1, title);
        d_.SetBold(false);
        sheets_.moveDown(HeadingStep);
    }

    // Lines one under the other from the current top.
    void paragraph(double x, const QStringList& lines, double step)
    {
        for (const QString& line : lines) {
            sheets_.text(x, sheets_.top() + 1, line);
            sheets_.moveDown(step);
        }
    }

    ServiceReportSheets& sheets_;
    PageDevice& d_;
    const ServiceReportContent& content_;
    const std::vector<ServiceReportRow>& rows_;
};

}  // namespace

PrintResult printServiceReport(const ServiceReportContent& content, PageDevice& device)
{
    PrintResult result;
    // Must come before any layout, since text widths are valid only once the job has begun.
    if (!device.Begin(210, 297)) {
        result.status = PrintResult::Status::Failed;
        result.message = device.error();
        return result;
    }
    // Built once for both passes, so that they break sheets at the same places. Unless PINs are to
    // be shown, the rows are made from the masked changes.
    const std::vector<ServiceReportRow> rows =
        serviceReportRows(content.showPins ? content.changes : maskedPinCodes(content.changes));

    ServiceReportSheets counting(device, content.ship, 0);
    ServiceReportLayout(counting, content, rows).layOut();
    // The total must be known before the first sheet is drawn, hence the earlier pass, whose last
    // sheet number is used here.
    ServiceReportSheets sheets(device, content.ship, counting.sheet());
    ServiceReportLayout(sheets, content, rows).layOut();

    // The device keeps its first failure, so the check after this call covers drawing as well as
    // ending the job. The sheet count is reported even when the run failed.
    device.EndDoc();
    result.pages = sheets.sheetsDrawn();
    if (device.failed()) {
        result.status = PrintResult::Status::Failed;
        result.message = device.error();
    }
    return result;
}

}  // namespace keelwise
