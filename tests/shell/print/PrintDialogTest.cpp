// The print dialog: its two states, Cancel during a run, no printer, and the
// preview and PDF file that show the same sheets as the printed report.
#include "shell/print/PrintDialog.h"

#include "print/PrintMessages.h"
#include "print/support/RecordingPageDevice.h"
#include "support/Fixtures.h"
#include "support/Controls.h"
#include "support/ModalAnswers.h"
#include "support/Screenshots.h"

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using widgettest::control;
using widgettest::ModalAnswers;

// Lends out a device it does not own. The dialog may destroy the target after the job while the
// test goes on reading the recorded sheets, so the device must outlive it.
class RecordingTarget : public PrintTarget {
public:
    explicit RecordingTarget(RecordingPageDevice& device) : device_(device) {}
    PageDevice& device() override { return device_; }

private:
    RecordingPageDevice& device_;
};

// The sheets a run of `sections` makes, on a device of its own.
int sheetsOf(const Configuration& config, const PrintSections& sections)
{
    // Expected counts come from a real run over the same configuration instead of fixed numbers,
    // so they follow the fixture's data. The separate device keeps the sheets out of those
    // recorded for the dialog.
    RecordingPageDevice device;
    PrintRun run(config, device);
    return run.PrintConfiguration(sections).pages;
}

// A copy of what the dialog shows at one moment. It is taken inside a run and checked afterwards,
// when the widgets have already changed back.
struct DialogState {
    bool labPrint = false;
    bool labWhich = false;
    bool labPage = false;
    bool boxesEnabled = false;
    bool okEnabled = false;
    bool cancelEnabled = false;
    QString page;
    QString pageSpoken;  // the page line's accessible name
};

// Gives the name a screen reader would get. A missing widget or interface yields "(none)" instead
// of a null access, so a comparison fails with readable text.
QString spokenName(const QWidget& window, const char* objectName)
{
    auto* widget = window.findChild<QWidget*>(QLatin1String(objectName));
    QAccessibleInterface* face = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return face ? face->text(QAccessible::Name) : QStringLiteral("(none)");
}

// Values are listed in the field order of DialogState; swapping two of the bools would still
// compile. isVisible() is false for children of a hidden dialog, so after it closes only the
// enabled flags say something. boxesEnabled needs all five boxes, so false means at least one is
// disabled.
DialogState stateOf(const PrintDialog& d)
{
    const auto shown = [&d](const char* name) { return control<QWidget>(d, QLatin1String(name))->isVisible(); };
    const auto enabled = [&d](const char* name) { return control<QWidget>(d, QLatin1String(name))->isEnabled(); };
    return {shown("labPrint"),
            shown("labWhich"),
            shown("labPage"),
            enabled("chkSummary") && enabled("chkExts") && enabled("chkTies") && enabled("chkPA") && enabled("chkPin"),
            enabled("cmdOK"),
            enabled("cmdCancel"),
            control<QLabel>(d, QStringLiteral("labPage"))->text(),
            spokenName(d, "labPage")};
}

class PrintDialogTest : public ::testing::Test {
protected:
    PrintDialogTest()
    {
        // Set after the dialog was built on config, and the PDF test expects to find it, so the
        // dialog has to see later changes to the configuration.
        config.System.ShipName.setText(QStringLiteral("MV Keel"));
        // Stands in for the printer choice: it counts the requests and puts a new target around
        // the same recording device each time.
        dialog.setPrintTargetOpener([this](UserMessage&) -> std::unique_ptr<PrintTarget> {
            ++opened;
            return std::make_unique<RecordingTarget>(device);
        });
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }

    // Runs `during` while the run lets input through (it yields to the
    // window system before each item).
    void whilePrinting(std::function<void()> during)
    {
        // A timer with interval 0 fires whenever events are processed, which includes the moments
        // when the run yields. It is not stopped after the run and goes only with the dialog, its
        // parent, so callbacks must check the state themselves and guard anything meant to happen
        // once.
        auto* timer = new QTimer(&dialog);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, [during] { during(); });
        timer->start();
    }

    // Order counts here: config and device come before the dialog, so they are built before it and
    // destroyed after it, and the widget pointers follow the dialog they are looked up in.
    Configuration config = fixtures::newConfiguration(4, 1);
    RecordingPageDevice device;
    int opened = 0;
    PrintDialog dialog{config};
    ModalAnswers answers;
    QCheckBox* chkSummary = control<QCheckBox>(dialog, QStringLiteral("chkSummary"));
    QCheckBox* chkExts = control<QCheckBox>(dialog, QStringLiteral("chkExts"));
    QCheckBox* chkTies = control<QCheckBox>(dialog, QStringLiteral("chkTies"));
    QCheckBox* chkPA = control<QCheckBox>(dialog, QStringLiteral("chkPA"));
    QCheckBox* chkPin = control<QCheckBox>(dialog, QStringLiteral("chkPin"));
    QLabel* labPage = control<QLabel>(dialog, QStringLiteral("labPage"));
    QPushButton* cmdOK = control<QPushButton>(dialog, QStringLiteral("cmdOK"));
    QPushButton* cmdCancel = control<QPushButton>(dialog, QStringLiteral("cmdCancel"));
    QPushButton* cmdPreview = control<QPushButton>(dialog, QStringLiteral("cmdPreview"));
    QPushButton* cmdExportPdf = control<QPushButton>(dialog, QStringLiteral("cmdExportPdf"));
};

TEST_F(PrintDialogTest, OpensChoosingWithEverySectionChecked)
{
    EXPECT_EQ(dialog.windowTitle(), u"Print"_s);
    const DialogState s = stateOf(dialog);
    EXPECT_TRUE(s.labWhich);
    EXPECT_FALSE(s.labPrint);
    EXPECT_FALSE(s.labPage);
    EXPECT_TRUE(s.boxesEnabled && s.okEnabled);
    for (QCheckBox* box : {chkSummary, chkExts, chkTies, chkPA, chkPin})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_TRUE(cmdOK->isDefault());
    // Without a close button the dialog is left by its own buttons; a close request by other means
    // is covered by CloseRequestIsRefused.
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    const QPoint screenCentre = dialog.screen()->availableGeometry().center();
    // Centres of odd and even sizes are rounded to whole pixels, so being one pixel off in each
    // direction, a sum of 2, still passes.
    EXPECT_LE((dialog.frameGeometry().center() - screenCentre).manhattanLength(), 2);
    widgettest::saveScreenshot(dialog, QStringLiteral("frmPrint"));
}

TEST_F(PrintDialogTest, OkPrintsTheChosenSectionsShowingThePageBeingMade)
{
    // One section is left out so that the sheet count can show whether the choice was obeyed.
    chkSummary->setChecked(false);
    // Stays empty if the callback does not catch the dialog on a tie line page, which the check
    // after the click reports.
    std::optional<DialogState> during;
    bool pictured = false;
    whilePrinting([&] {
        // Later matches overwrite the state, so the last one seen is kept, while the screenshot is
        // taken at the first.
        if (dialog.isPrinting() && labPage->text().contains(QStringLiteral("(Tie Lines)"))) {
            during = stateOf(dialog);
            if (!pictured) {
                widgettest::saveScreenshot(dialog, QStringLiteral("frmPrint-printing"));
                pictured = true;
            }
        }
    });

    // Returns only when the run is over: printing happens inside the click's handler, and the
    // timer fires from within it.
    QTest::mouseClick(cmdOK, Qt::LeftButton);

    // Fatal, because the empty optional would be dereferenced below.
    ASSERT_TRUE(during.has_value());
    EXPECT_TRUE(during->labPrint);
    EXPECT_FALSE(during->labWhich);
    EXPECT_TRUE(during->labPage);
    EXPECT_FALSE(during->boxesEnabled);
    EXPECT_FALSE(during->okEnabled);
    EXPECT_TRUE(during->cancelEnabled);
    // The spoken name has to follow the page line as it changes, not keep an earlier text.
    EXPECT_EQ(during->pageSpoken, during->page);
    PrintSections noSummary;
    noSummary.Summary = false;
    EXPECT_EQ(dialog.lastResult().status, PrintResult::Status::Completed);
    EXPECT_EQ(device.sheetCount(), sheetsOf(config, noSummary));
    EXPECT_TRUE(device.jobFinished());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The states are put back as they were.
    const DialogState after = stateOf(dialog);
    EXPECT_TRUE(after.boxesEnabled && after.okEnabled);
}

TEST_F(PrintDialogTest, CancelDuringTheRunStopsItAndKeepsTheSheetsMade)
{
    // Limits the callback to one click; the label can still read "Page 2 (Extensions)" when the
    // timer fires again.
    bool pressed = false;
    whilePrinting([&] {
        // The label reads "Page ?? (Extensions)" before the run.
        if (!pressed && labPage->text() == QStringLiteral("Page 2 (Extensions)")) {
            pressed = true;
            QTest::mouseClick(cmdCancel, Qt::LeftButton);
        }
    });

    QTest::mouseClick(cmdOK, Qt::LeftButton);

    EXPECT_TRUE(pressed);
    EXPECT_EQ(dialog.lastResult().status, PrintResult::Status::Cancelled);
    // Cancel was pressed while page 2 was being made, so that sheet counts as well: two on the
    // device and two in the result.
    EXPECT_EQ(device.sheetCount(), 2);
    EXPECT_EQ(dialog.lastResult().pages, 2);
    // Makes sure the full report is longer than two sheets; otherwise a cancelled run could not be
    // told from a complete one.
    EXPECT_LT(device.sheetCount(), sheetsOf(config, PrintSections{}));
    // A cancelled job is still brought to its end on the device, which keeps the sheets already
    // made.
    EXPECT_TRUE(device.jobFinished());
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PrintDialogTest, CancelWhileChoosingClosesWithoutPrinting)
{
    QTest::mouseClick(cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // No target was asked for, so Cancel at this stage does not reach the printer.
    EXPECT_EQ(opened, 0);
}

TEST_F(PrintDialogTest, CloseRequestIsRefused)
{
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(PrintDialogTest, WithoutAPrinterItSaysSoAndStaysForPreviewAndPdf)
{
    // Replaces the fixture's opener. A null target together with a filled-in message is how an
    // opener reports failure.
    dialog.setPrintTargetOpener([](UserMessage& error) -> std::unique_ptr<PrintTarget> {
        error = noPrinterMessage();
        return nullptr;
    });
    // Prepared before the click, because the message box is modal and holds up the click until it
    // is answered.
    answers.answer(QStringLiteral("OK"));
    QTest::mouseClick(cmdOK, Qt::LeftButton);

    ASSERT_EQ(answers.seen().size(), 1u);
    EXPECT_EQ(answers.seen()[0].text, noPrinterMessage().text);
    EXPECT_TRUE(dialog.isVisible());
    // The dialog is back in its choosing state, so printing can be tried again.
    const DialogState s = stateOf(dialog);
    EXPECT_TRUE(s.labWhich && s.boxesEnabled && s.okEnabled);
    EXPECT_TRUE(cmdPreview->isEnabled());
    EXPECT_TRUE(cmdExportPdf->isEnabled());
}

TEST_F(PrintDialogTest, NoSectionChosenLeavesNothingToPreviewOrExport)
{
    for (QCheckBox* box : {chkSummary, chkExts, chkTies, chkPA, chkPin})
        box->setChecked(false);
    EXPECT_FALSE(cmdPreview->isEnabled());
    EXPECT_FALSE(cmdExportPdf->isEnabled());
    // A single section is enough to enable both buttons again.
    chkPA->setChecked(true);
    EXPECT_TRUE(cmdPreview->isEnabled());
    EXPECT_TRUE(cmdExportPdf->isEnabled());
}

TEST_F(PrintDialogTest, PreviewShowsTheSheetsOfTheReport)
{
    chkPin->setChecked(false);
    // No sheet count equals -1, so the comparison fails if the preview or its view does not turn
    // up.
    int previewPages = -1;
    QPageLayout previewPage;
    // Registered ahead of the click, since the preview runs inside it. What is needed is copied
    // into locals, as the preview's printer is not available afterwards.
    answers.onWindow(QStringLiteral("Print Preview"), [&](QWidget* preview) {
        auto* view = preview->findChild<QPrintPreviewWidget*>();
        if (view)
            previewPages = view->pageCount();
        if (auto* dialogOfPreview = qobject_cast<QPrintPreviewDialog*>(preview))
            previewPage = dialogOfPreview->printer()->pageLayout();
        widgettest::saveScreenshot(*preview, QStringLiteral("frmPrint-preview"));
        // Ends the preview; the click below would not return otherwise.
        preview->close();
    });
    QTest::mouseClick(cmdPreview, Qt::LeftButton);

    PrintSections noPins;
    noPins.Pins = false;
    EXPECT_EQ(previewPages, sheetsOf(config, noPins));
    // The sheets are the report's: A4 portrait, on the printable area.
    EXPECT_EQ(previewPage.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(previewPage.orientation(), QPageLayout::Portrait);
    // In this mode the margins apply, whereas FullPageMode would lay out on the whole paper.
    EXPECT_EQ(previewPage.mode(), QPageLayout::StandardMode);
    EXPECT_TRUE(dialog.isVisible());
}

// What pdfinfo and pdftotext say about a file.
QString runTool(const QString& tool, const QStringList& arguments)
{
    // A tool that is not installed or takes over 30 seconds gives an empty text, so the checks
    // that look for content fail.
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(PrintDialogTest, ExportPdfWritesTheSameSheetsToTheChosenFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    chkExts->setChecked(false);
    // Takes the place of the file dialog, which would otherwise wait for input.
    dialog.setPdfPathChooser([&] { return path; });

    QTest::mouseClick(cmdExportPdf, Qt::LeftButton);

    PrintSections noExtensions;
    noExtensions.Extensions = false;
    const int sheets = sheetsOf(config, noExtensions);
    EXPECT_EQ(dialog.lastResult().pages, sheets);
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    // The line break after the number stops a partial match: with 3 sheets, "Pages: 30" does not
    // pass.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(sheets))))
        << info.toStdString();
    // "-" sends the text to standard output, where runTool reads it.
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("MV Keel")));
    EXPECT_TRUE(text.contains(QStringLiteral("System Summary")));
    EXPECT_TRUE(text.contains(QStringLiteral("PIN Access")));
    // With 3 sheets this looks for "Page 4 ": no page may be numbered past the last sheet.
    EXPECT_FALSE(text.contains(QStringLiteral("Page %1 ").arg(sheets + 1)));
    // pdftotext ends each page with a form feed, so their number is a second count of the pages,
    // taken from the text itself.
    EXPECT_EQ(text.count(QLatin1Char('\f')), sheets);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(opened, 0) << "no printer is needed for a file";
}

TEST_F(PrintDialogTest, ExportPdfCancelledInTheFileDialogWritesNothing)
{
    // An empty path is how the chooser reports that the user cancelled.
    dialog.setPdfPathChooser([] { return QString(); });
    QTest::mouseClick(cmdExportPdf, Qt::LeftButton);
    // No run took place, so the last result still has no pages.
    EXPECT_EQ(dialog.lastResult().pages, 0);
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
}  // namespace keelwise
