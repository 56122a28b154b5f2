#pragma once

#include "model/Configuration.h"
#include "model/UserMessage.h"
#include "print/PageDevice.h"
#include "print/PrintRun.h"
#include "shell/common/CancelOnlyDialog.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedLayout;

namespace keelwise {

// Where the OK button prints: the drawing layer of a job on a printer.
class PrintTarget {
public:
    virtual ~PrintTarget() = default;
    virtual PageDevice& device() = 0;
};

// Opens the target for a run; nothing, with the reason in `error`, when
// there is none (no printer installed).
using PrintTargetOpener = std::function<std::unique_ptr<PrintTarget>(UserMessage& error)>;
// The default printer.
PrintTargetOpener defaultPrinterOpener();

// frmPrint: the sections to print, the run on the default printer with its
// page line and Cancel, and the same report in a preview or a PDF file.
class PrintDialog : public CancelOnlyDialog, private PrintProgress {
    Q_OBJECT

public:
    explicit PrintDialog(const Configuration& config, QWidget* parent = nullptr);
    ~PrintDialog() override;

    PrintSections sections() const;
    bool isPrinting() const { return run_ != nullptr; }
    // The result of the last run started with OK or Export PDF.
    const PrintResult& lastResult() const { return lastResult_; }

    // For tests: the printer the OK button uses, and the PDF file name
    // (empty: cancelled) instead of the save dialog.
    void setPrintTargetOpener(PrintTargetOpener opener) { openTarget_ = std::move(opener); }
    void setPdfPathChooser(std::function<QString()> chooser) { choosePdfPath_ = std::move(chooser); }

private:
    void cancelRequested() override;
    void pageStarted(const QString& labPageText) override;
    void processPendingInput() override;

    void printOnPrinter();
    void showPreview();
    void exportPdf();
    QString askPdfPath();
    void setPrinting(bool printing);
    void updateExtraButtons();

    // The controls keep the names of the window's controls as object names
    // (chkSummary ... cmdExportPdf).
    QCheckBox* summaryBox_;
    QCheckBox* extensionsBox_;
    QCheckBox* tieLinesBox_;
    QCheckBox* publicAddressBox_;
    QCheckBox* pinsBox_;
    QLabel* choosingHeading_;
    QLabel* printingHeading_;
    QLabel* pageLine_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QPushButton* previewButton_;
    QPushButton* exportPdfButton_;
    QStackedLayout* heading_;
    const Configuration& config_;
    PrintRun* run_ = nullptr;
    PrintResult lastResult_;
    PrintTargetOpener openTarget_;
    std::function<QString()> choosePdfPath_;
};

}  // namespace keelwise
