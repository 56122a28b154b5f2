/*
 * Builds the window in which sections of the report are chosen, and puts the report out on the
 * printer, in a preview or as a PDF file. OK opens a target through openTarget_ and draws on it
 * with a PrintRun that lives on the stack of printOnPrinter. While that run lasts run_ points to
 * it, and this pointer is how the other methods know that printing is on. The run reports back
 * through the PrintProgress overrides, which also let a click on Cancel reach it. Preview and PDF
 * export take the same section choice but leave run_ null.
 */
#include "shell/print/PrintDialog.h"

#include "print/PdfReport.h"
#include "print/printer/PrinterReport.h"
#include "shell/common/MessageBoxes.h"
#include "shell/common/Twips.h"
#include "shell/print/ReportPreview.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace keelwise {

namespace {

// Owns the printer together with the page device that draws on it. device_ is built from
// *printer_, so printer_ has to stay declared first: members are made in that order and destroyed
// in reverse, which lets the device go before its printer.
class PrinterTarget : public PrintTarget {
public:
    explicit PrinterTarget(std::unique_ptr<QPrinter> printer) : printer_(std::move(printer)), device_(*printer_) {}
    PageDevice& device() override { return device_; }

private:
    std::unique_ptr<QPrinter> printer_;
    PrinterPageDevice device_;
};

// Each box starts ticked, so a dialog that nobody touches prints the whole report. At 96 dpi the
// minimum size comes to 113 by 22 pixels (1695 * 96 / 1440 = 113).
QCheckBox* sectionBox(const QString& caption, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(true);
    box->setMinimumSize(twips::size(1695, 330));
    return box;
}

QLabel* centredLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumSize(twips::size(3165, 225));
    return label;
}

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(twips::size(960, 330));
    return b;
}

}  // namespace

// The opener hands on the reason that openReportPrinter leaves in `error` and returns null;
// printOnPrinter then shows that message and keeps the dialog open.
PrintTargetOpener defaultPrinterOpener()
{
    return [](UserMessage& error) -> std::unique_ptr<PrintTarget> {
        std::unique_ptr<QPrinter> printer = openReportPrinter(QString(), error);
        if (!printer)
            return nullptr;
        return std::make_unique<PrinterTarget>(std::move(printer));
    };
}

PrintDialog::PrintDialog(const Configuration& config, QWidget* parent)
    : CancelOnlyDialog(parent),
      config_(config),
      openTarget_(defaultPrinterOpener())
{
    setObjectName(QStringLiteral("frmPrint"));
    setWindowTitle(QStringLiteral("Print"));

    choosingHeading_ = centredLabel(QStringLiteral("Which sections are to be printed:"), "labWhich", this);
    printingHeading_ = centredLabel(QStringLiteral("Printing"), "labPrint", this);
    summaryBox_ = sectionBox(QStringLiteral("&Summary"), "chkSummary", this);
    extensionsBox_ = sectionBox(QStringLiteral("&Extensions"), "chkExts", this);
    tieLinesBox_ = sectionBox(QStringLiteral("&Tie Lines"), "chkTies", this);
    publicAddressBox_ = sectionBox(QStringLiteral("&Public Address"), "chkPA", this);
    pinsBox_ = sectionBox(QStringLiteral("Pin &IDs"), "chkPin", this);
    // This text stands until the first pageStarted replaces it. The place kept for the hidden line
    // is measured from it.
    pageLine_ = centredLabel(QStringLiteral("Page ?? (Extensions)"), "labPage", this);
    okButton_ = button(QStringLiteral("&OK"), "cmdOK", this);
    cancelButton_ = button(QStringLiteral("&Cancel"), "cmdCancel", this);
    previewButton_ = button(QStringLiteral("Pre&view..."), "cmdPreview", this);
    exportPdfButton_ = button(QStringLiteral("Export &PDF..."), "cmdExportPdf", this);
    okButton_->setDefault(true);

    // choosingHeading_ and printingHeading_ share one place; pageLine_ keeps its place while
    // hidden so that the buttons do not move when a run starts.
    heading_ = new QStackedLayout;
    heading_->addWidget(choosingHeading_);
    heading_->addWidget(printingHeading_);
    QSizePolicy keepPlace = pageLine_->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    pageLine_->setSizePolicy(keepPlace);

    auto* layout = new QVBoxLayout(this);
    // At 96 dpi 15 twips make one pixel, so these margins are 7, 14, 7 and 12 pixels.
    layout->setContentsMargins(twips::toPixels(105), twips::toPixels(210), twips::toPixels(105), twips::toPixels(180));
    layout->setSpacing(0);
    layout->addLayout(heading_);
    layout->addSpacing(twips::toPixels(195));
    auto* boxes = new QVBoxLayout;
    boxes->setContentsMargins(twips::toPixels(630), 0, twips::toPixels(630), 0);
    boxes->setSpacing(0);
    for (QCheckBox* box : {summaryBox_, extensionsBox_, tieLinesBox_, publicAddressBox_, pinsBox_})
        boxes->addWidget(box);
    layout->addLayout(boxes);
    layout->addSpacing(twips::toPixels(195));
    layout->addWidget(pageLine_);
    layout->addSpacing(twips::toPixels(300));
    auto* mainButtons = new QHBoxLayout;
    mainButtons->setContentsMargins(twips::toPixels(210), 0, twips::toPixels(210), 0);
    mainButtons->addWidget(okButton_);
    mainButtons->addStretch(1);
    mainButtons->addWidget(cancelButton_);
    layout->addLayout(mainButtons);
    layout->addSpacing(twips::toPixels(150));
    auto* extraButtons = new QHBoxLayout;
    extraButtons->setContentsMargins(twips::toPixels(210), 0, twips::toPixels(210), 0);
    extraButtons->addWidget(previewButton_);
    extraButtons->addStretch(1);
    extraButtons->addWidget(exportPdfButton_);
    layout->addLayout(extraButtons);
    // The window takes the layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    pageLine_->hide();
    setTabOrder(summaryBox_, extensionsBox_);
    setTabOrder(extensionsBox_, tieLinesBox_);
    setTabOrder(tieLinesBox_, publicAddressBox_);
    setTabOrder(publicAddressBox_, pinsBox_);
    setTabOrder(pinsBox_, okButton_);
    setTabOrder(okButton_, cancelButton_);
    setTabOrder(cancelButton_, previewButton_);
    setTabOrder(previewButton_, exportPdfButton_);

    connect(okButton_, &QPushButton::clicked, this, &PrintDialog::printOnPrinter);
    connect(cancelButton_, &QPushButton::clicked, this, &PrintDialog::cancelRequested);
    connect(previewButton_, &QPushButton::clicked, this, &PrintDialog::showPreview);
    connect(exportPdfButton_, &QPushButton::clicked, this, &PrintDialog::exportPdf);
    // No first call is needed: all boxes start ticked, which matches the enabled state the two
    // extra buttons are created with.
    for (QCheckBox* box : {summaryBox_, extensionsBox_, tieLinesBox_, publicAddressBox_, pinsBox_})
        connect(box, &QCheckBox::toggled, this, &PrintDialog::updateExtraButtons);
}

PrintDialog::~PrintDialog() = default;

PrintSections PrintDialog::sections() const
{
    PrintSections s;
    s.Summary = summaryBox_->isChecked();
    s.Extensions = extensionsBox_->isChecked();
    s.TieLines = tieLinesBox_->isChecked();
    s.PublicAddress = publicAddressBox_->isChecked();
    s.Pins = pinsBox_->isChecked();
    return s;
}

// Switches the controls between choosing and printing. run_ must already be set or cleared when
// this is called, because updateExtraButtons asks isPrinting() and not the parameter. Cancel is
// left alone, since it has to work in both states.
void PrintDialog::setPrinting(bool printing)
{
    heading_->setCurrentWidget(printing ? printingHeading_ : choosingHeading_);
    pageLine_->setVisible(printing);
    for (QCheckBox* box : {summaryBox_, extensionsBox_, tieLinesBox_, publicAddressBox_, pinsBox_})
        box->setEnabled(!printing);
    okButton_->setEnabled(!printing);
    updateExtraButtons();
}

void PrintDialog::updateExtraButtons()
{
    // A preview or a file of no sheet at all shows nothing.
    const PrintSections s = sections();
    // With only Pin IDs ticked both buttons work; untick it too and both go grey, while OK stays
    // enabled because only setPrinting changes it.
    const bool any = s.Summary || s.Extensions || s.TieLines || s.PublicAddress || s.Pins;
    previewButton_->setEnabled(any && !isPrinting());
    exportPdfButton_->setEnabled(any && !isPrinting());
}

// Runs the whole print job before it returns. Input is still handled in between through
// processPendingInput, so the check at the top keeps a second run from starting inside the first.
void PrintDialog::printOnPrinter()
{
    if (isPrinting())
        return;
    UserMessage error;
    std::unique_ptr<PrintTarget> target = openTarget_(error);
    if (!target) {
        // No printer: the preview and the PDF file are still there.
        showUserMessage(this, error);
        return;
    }
    PrintRun run(config_, target->device(), this);
    // run_ points to a local object, so it must be null again before this method returns. It is
    // set before setPrinting(true), which reads it.
    run_ = &run;
    setPrinting(true);
    lastResult_ = run.PrintConfiguration(sections());
    run_ = nullptr;
    // Lets the printer go before a message box can hold this method up.
    target.reset();
    setPrinting(false);
    if (!lastResult_.ok())
        showUserMessage(this, lastResult_.message);
    // The dialog closes as accepted after a failed run too; a caller learns the difference from
    // lastResult().
    leave(QDialog::Accepted);
}

// During a run this only asks the run to stop. The window closes later, when PrintConfiguration
// has returned and printOnPrinter calls leave. Closing here would take the dialog away while the
// run still reports to it.
void PrintDialog::cancelRequested()
{
    if (isPrinting()) {
        run_->cancel();
        return;
    }
    leave(QDialog::Rejected);
}

void PrintDialog::pageStarted(const QString& labPageText)
{
    pageLine_->setText(labPageText);
}

// The run occupies the GUI thread, so without this call neither the click on Cancel nor the
// repaint of the page line would get through until the run was over.
void PrintDialog::processPendingInput()
{
    QCoreApplication::processEvents();
}

void PrintDialog::showPreview()
{
    // The choice is copied into the drawing function, because the preview can ask for the sheets
    // more than once and each drawing should show the same sections.
    const PrintSections chosen = sections();
    showReportPreview(this, [this, chosen](PageDevice& device) {
        PrintRun run(config_, device);
        return run.PrintConfiguration(chosen);
    });
}

QString PrintDialog::askPdfPath()
{
    if (choosePdfPath_)
        return choosePdfPath_();
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Export PDF"),
                                                QDir::home().filePath(QStringLiteral("keelwise-report.pdf")),
                                                QStringLiteral("PDF files (*.pdf)"));
    // "report" becomes "report.pdf", while "Report.PDF" stays as it is. An empty path means
    // cancelled and must stay empty; with the ending added, exportPdf would take it for a file
    // name.
    if (!path.isEmpty() && !path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    return path;
}

// Unlike OK, an export leaves the dialog open. A cancelled file choice leaves lastResult_ as it
// was.
void PrintDialog::exportPdf()
{
    const QString path = askPdfPath();
    if (path.isEmpty())
        return;
    lastResult_ = printReportToPdf(config_, sections(), path, nullptr);
    if (!lastResult_.ok())
        showUserMessage(this, lastResult_.message);
}

}  // namespace keelwise
