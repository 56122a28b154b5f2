#pragma once

#include "logbook/Logbook.h"
#include "print/PrintRun.h"
#include "print/ServiceReport.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace keelwise {

class Document;

// frmLogbook: the logbook's entries of the open configuration's ship (or
// of every ship), newest first, and what the technician does with them:
// what an entry changed, two entries compared, a stored configuration
// opened as a new document, an entry's service report previewed or saved
// as PDF. Everything it shows comes from the logbook's own functions; PIN
// codes are masked.
class LogbookWindow : public QWidget {
    Q_OBJECT
public:
    explicit LogbookWindow(Document& document, QWidget* parent = nullptr);
    ~LogbookWindow() override;

    // Opens the logbook the settings name again and lists its entries.
    void refresh();

    // The ids of the entries listed, top to bottom.
    std::vector<qint64> listedIds() const;
    // Selects the entries with these ids (the rest are deselected).
    void selectIds(const std::vector<qint64>& ids);
    // What the details pane shows.
    QString detailsText() const;
    // The result of the last service report saved as PDF.
    const PrintResult& lastPdfResult() const { return lastPdf_; }

    // For tests: the PDF file name (empty: cancelled) instead of the save
    // dialog; it is given the suggested file name.
    void setPdfPathChooser(std::function<QString(const QString&)> chooser) { choosePdfPath_ = std::move(chooser); }

private:
    void showChanges();
    void compareEntries();
    void openAsDocument();
    void previewReport();
    void saveReportAsPdf();
    void updateButtons();

    // The entries selected, oldest first.
    std::vector<qint64> selectedIds() const;
    // The one entry selected, with its configurations' bytes; nothing (with
    // the reason in the details pane) when it cannot be read.
    std::optional<LogEntry> selectedEntry();
    // The entry's service report, PIN codes masked; nothing (said in the
    // details) when a stored configuration cannot be read.
    std::optional<ServiceReportContent> reportContent(const LogEntry& entry);
    void showDetails(const QString& text);
    QString askPdfPath(const LogEntry& entry);

    // Controls (object names): labLogbook, chkAllShips, lstEntries,
    // cmdShowChanges, cmdCompare, cmdOpenDocument, cmdPreviewReport,
    // cmdSaveReportPdf, txtDetails.
    QLabel* logbookLine_;
    QCheckBox* allShipsBox_;
    QTreeWidget* entriesList_;
    QPushButton* changesButton_;
    QPushButton* compareButton_;
    QPushButton* openButton_;
    QPushButton* previewButton_;
    QPushButton* pdfButton_;
    QPlainTextEdit* details_;
    Document& document_;
    std::unique_ptr<Logbook> logbook_;
    QString shownShip_;  // the ship whose entries are listed
    PrintResult lastPdf_;
    std::function<QString(const QString&)> choosePdfPath_;
};

}  // namespace keelwise
