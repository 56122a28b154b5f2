/*
 * Lists logbook entries and runs the actions on the selected ones. refresh opens the logbook and
 * fills the list, and the selection then decides which buttons are enabled. Each action takes the
 * ids from the selection, reads the entries again from the open logbook and writes its outcome or
 * the reason for a failure to the details pane, except for the preview and a failed PDF, which use
 * windows of their own. While no logbook is open, logbook_ is null and the actions do nothing.
 */
#include "shell/logbook/LogbookWindow.h"

#include "document/Document.h"
#include "logbook/DesktopLogbook.h"
#include "logbook/EntryChanges.h"
#include "logbook/EntryReport.h"
#include "print/ServiceReport.h"
#include "shell/common/MessageBoxes.h"
#include "shell/logbook/EntryTexts.h"
#include "shell/print/ReportPreview.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace keelwise {

namespace {

// The order must match the header labels set in the constructor. ColumnCount stays last so that it
// equals the number of columns, six.
enum Column { IdColumn, TimeColumn, ShipColumn, OperationColumn, OutcomeColumn, PortColumn, ColumnCount };

QPushButton* button(const QString& caption, const char* name, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

LogbookWindow::LogbookWindow(Document& document, QWidget* parent) : QWidget(parent), document_(document)
{
    setObjectName(QStringLiteral("frmLogbook"));
    setWindowTitle(QStringLiteral("Logbook"));

    logbookLine_ = new QLabel(this);
    logbookLine_->setObjectName(QStringLiteral("labLogbook"));
    logbookLine_->setWordWrap(true);
    logbookLine_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    allShipsBox_ = new QCheckBox(QStringLiteral("Show &all ships"), this);
    allShipsBox_->setObjectName(QStringLiteral("chkAllShips"));

    auto* entriesLabel = new QLabel(QStringLiteral("&Entries (newest first):"), this);
    entriesList_ = new QTreeWidget(this);
    entriesList_->setObjectName(QStringLiteral("lstEntries"));
    entriesList_->setAccessibleName(QStringLiteral("Entries"));
    entriesList_->setRootIsDecorated(false);
    entriesList_->setUniformRowHeights(true);
    entriesList_->setAllColumnsShowFocus(true);
    // Several entries can be selected because comparing needs two; the other actions check for
    // exactly one themselves.
    entriesList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    entriesList_->setHeaderLabels({QStringLiteral("Entry"), QStringLiteral("Time"), QStringLiteral("Ship"),
                                   QStringLiteral("Operation"), QStringLiteral("Outcome"), QStringLiteral("Port")});
    entriesList_->header()->setStretchLastSection(true);
    entriesLabel->setBuddy(entriesList_);

    changesButton_ = button(QStringLiteral("Show &Changes"), "cmdShowChanges", this);
    compareButton_ = button(QStringLiteral("Co&mpare Two"), "cmdCompare", this);
    openButton_ = button(QStringLiteral("&Open as Document"), "cmdOpenDocument", this);
    previewButton_ = button(QStringLiteral("Service &Report..."), "cmdPreviewReport", this);
    pdfButton_ = button(QStringLiteral("Report as &PDF..."), "cmdSaveReportPdf", this);
    changesButton_->setToolTip(QStringLiteral("What the selected entry changed"));
    compareButton_->setToolTip(QStringLiteral("The differences between the two selected entries' configurations"));
    openButton_->setToolTip(QStringLiteral("The selected entry's configuration as a new untitled document"));
    previewButton_->setToolTip(QStringLiteral("The selected entry's service report in the print preview"));
    pdfButton_->setToolTip(QStringLiteral("The selected entry's service report saved as a PDF file"));

    auto* detailsLabel = new QLabel(QStringLiteral("&Details:"), this);
    details_ = new QPlainTextEdit(this);
    details_->setObjectName(QStringLiteral("txtDetails"));
    details_->setAccessibleName(QStringLiteral("Details"));
    details_->setReadOnly(true);
    details_->setLineWrapMode(QPlainTextEdit::NoWrap);
    details_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    detailsLabel->setBuddy(details_);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {changesButton_, compareButton_, openButton_, previewButton_, pdfButton_})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(logbookLine_);
    layout->addWidget(allShipsBox_);
    layout->addWidget(entriesLabel);
    layout->addWidget(entriesList_, 3);
    layout->addLayout(buttons);
    layout->addWidget(detailsLabel);
    layout->addWidget(details_, 2);

    setTabOrder(allShipsBox_, entriesList_);
    setTabOrder(entriesList_, changesButton_);
    setTabOrder(changesButton_, compareButton_);
    setTabOrder(compareButton_, openButton_);
    setTabOrder(openButton_, previewButton_);
    setTabOrder(previewButton_, pdfButton_);
    setTabOrder(pdfButton_, details_);

    // The ship filter is part of the query to the logbook, so a change of the box reads the
    // entries again instead of hiding lines.
    connect(allShipsBox_, &QCheckBox::toggled, this, &LogbookWindow::refresh);
    // Also fires while refresh or selectIds changes the selection, so updateButtons must cope with
    // a half-filled list.
    connect(entriesList_, &QTreeWidget::itemSelectionChanged, this, &LogbookWindow::updateButtons);
    // Return or a double-click on an entry shows what it changed.
    connect(entriesList_, &QTreeWidget::itemActivated, this, &LogbookWindow::showChanges);
    connect(changesButton_, &QPushButton::clicked, this, &LogbookWindow::showChanges);
    connect(compareButton_, &QPushButton::clicked, this, &LogbookWindow::compareEntries);
    connect(openButton_, &QPushButton::clicked, this, &LogbookWindow::openAsDocument);
    connect(previewButton_, &QPushButton::clicked, this, &LogbookWindow::previewReport);
    connect(pdfButton_, &QPushButton::clicked, this, &LogbookWindow::saveReportAsPdf);

    // Another ship's configuration opened: its entries, when they are shown.
    connect(&document_, &Document::reloaded, this, [this] {
        // Shown or hidden as its frame (the child window) is.
        const QWidget* frame = parentWidget() ? parentWidget() : this;
        // A hidden window is left alone, since showLogbook refreshes it anyway. With all ships
        // listed, or with the same ship in the reloaded document, the list does not depend on the
        // change and the selection and details are kept.
        if (!frame->isHidden() && !allShipsBox_->isChecked() && logbookShipName(document_.configuration()) != shownShip_)
            refresh();
    });

    resize(QSize(720, 480).expandedTo(sizeHint()));
    // No logbook is open yet, so this disables the five action buttons. The first refresh opens
    // one.
    updateButtons();
}

LogbookWindow::~LogbookWindow() = default;

void LogbookWindow::refresh()
{
    // Everything of the previous reading goes first, including the open logbook, which is closed
    // before another is opened. Each early return below thus leaves an empty list, a null logbook_
    // and the reason in the top line.
    entriesList_->clear();
    details_->clear();
    logbook_.reset();
    const LogbookLocationChoice choice = desktopLogbookLocation(document_.settings());
    if (!choice.location) {
        logbookLine_->setText(choice.error);
        updateButtons();
        return;
    }
    Logbook::Opening opening = Logbook::open(*choice.location);
    if (!opening.logbook) {
        logbookLine_->setText(opening.failure);
        updateButtons();
        return;
    }
    logbook_ = std::move(opening.logbook);
    const QString ship = logbookShipName(document_.configuration());
    // Remembered for the reload handler, which compares it with the ship of the newly loaded
    // document.
    shownShip_ = ship;
    const bool all = allShipsBox_->isChecked();
    // No ship means no filter; otherwise only the entries of the document's ship are asked for.
    const std::vector<LogEntry> entries = logbook_->entries(all ? std::nullopt : std::optional<QString>(ship));
    const QString error = logbook_->lastError();
    // The error takes the top line only when no entries came back. An empty list without an error
    // still names the logbook and whose entries were asked for.
    if (!error.isEmpty() && entries.empty()) {
        logbookLine_->setText(error);
    } else {
        // Both texts go in with one call, so a percent sign in the logbook's name does not disturb
        // the second marker.
        logbookLine_->setText(QStringLiteral("Logbook: %1\n%2")
                                  .arg(logbook_->location().displayName(),
                                       all ? QStringLiteral("The entries of every ship")
                                           : QStringLiteral("The entries of the ship \"%1\"").arg(ship)));
    }
    for (const LogEntry& entry : entries) {
        auto* item = new QTreeWidgetItem(entriesList_);
        item->setText(IdColumn, QString::number(entry.id));
        // The id is also kept as a number, which listedIds, selectIds and selectedIds read; the
        // text in the column is only for display.
        item->setData(IdColumn, Qt::UserRole, entry.id);
        item->setTextAlignment(IdColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(TimeColumn, entryTimeText(entry.time));
        item->setText(ShipColumn, entry.ship);
        item->setText(OperationColumn, logOperationWord(entry.operation));
        item->setText(OutcomeColumn, logOutcomeWord(entry.outcome));
        item->setText(PortColumn, entryPortShown(entry));
        item->setToolTip(OutcomeColumn, entry.message);
    }
    // Fits columns 0 to 4. The last one, the port, stretches to the remaining width.
    for (int column = 0; column + 1 < ColumnCount; ++column)
        entriesList_->resizeColumnToContents(column);
    // Making the first line current also selects it, so the single-entry actions are ready at
    // once.
    if (entriesList_->topLevelItemCount() > 0)
        entriesList_->setCurrentItem(entriesList_->topLevelItem(0));
    // Still needed when the list stays empty, as no selection change then follows the opening of
    // the logbook.
    updateButtons();
}

std::vector<qint64> LogbookWindow::listedIds() const
{
    std::vector<qint64> ids;
    for (int i = 0; i < entriesList_->topLevelItemCount(); ++i)
        ids.push_back(entriesList_->topLevelItem(i)->data(IdColumn, Qt::UserRole).toLongLong());
    return ids;
}

void LogbookWindow::selectIds(const std::vector<qint64>& ids)
{
    // Ids that are not listed are ignored, so an empty list of ids, or one with no match, ends
    // with nothing selected.
    entriesList_->clearSelection();
    for (int i = 0; i < entriesList_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = entriesList_->topLevelItem(i);
        if (std::find(ids.begin(), ids.end(), item->data(IdColumn, Qt::UserRole).toLongLong()) != ids.end()) {
            item->setSelected(true);
            // The Select flag adds to the selection; the plain call would drop the lines selected
            // before it. With several matches the lowest one in the list ends up current.
            entriesList_->setCurrentItem(item, 0, QItemSelectionModel::Select);
        }
    }
}

QString LogbookWindow::detailsText() const
{
    return details_->toPlainText();
}

std::vector<qint64> LogbookWindow::selectedIds() const
{
    std::vector<qint64> ids;
    for (const QTreeWidgetItem* item : entriesList_->selectedItems())
        ids.push_back(item->data(IdColumn, Qt::UserRole).toLongLong());
    // The selection's own order is not dependable, so the ids are sorted: 12 and 7 come out as 7
    // and 12, whichever was clicked first. compareEntries relies on this to put the lower id on
    // the first side.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void LogbookWindow::updateButtons()
{
    // Without an open logbook the selection counts as none. One selected entry enables four
    // buttons, two enable only the comparison, and three or more enable nothing.
    const std::size_t selected = logbook_ ? selectedIds().size() : 0;
    for (QPushButton* b : {changesButton_, openButton_, previewButton_, pdfButton_})
        b->setEnabled(selected == 1);
    compareButton_->setEnabled(selected == 2);
    allShipsBox_->setEnabled(true);
}

void LogbookWindow::showDetails(const QString& text)
{
    details_->setPlainText(text);
}

std::optional<LogEntry> LogbookWindow::selectedEntry()
{
    const std::vector<qint64> ids = selectedIds();
    // The button states do not cover this: Return or a double-click in the list calls showChanges
    // directly, even with several lines selected. Nothing is said in that case and the details
    // stay as they are.
    if (!logbook_ || ids.size() != 1)
        return std::nullopt;
    // Read afresh by its id, as the list keeps only the texts and the id. The entry may have
    // become unreadable since the list was filled.
    std::optional<LogEntry> entry = logbook_->entry(ids.front());
    if (!entry) {
        // The logbook's own error is preferred. When it has none, the entry is reported as not
        // there.
        const QString why = logbook_->lastError();
        showDetails(why.isEmpty() ? QStringLiteral("%1: no entry %2").arg(logbook_->location().displayName()).arg(ids.front())
                                  : why);
    }
    return entry;
}

void LogbookWindow::showChanges()
{
    // A missing entry needs no text here, because selectedEntry has already given the reason where
    // there is one.
    if (const std::optional<LogEntry> entry = selectedEntry())
        showDetails(entryChangesText(*logbook_, *entry));
}

void LogbookWindow::compareEntries()
{
    const std::vector<qint64> ids = selectedIds();
    if (logbook_ && ids.size() == 2)
        showDetails(entriesComparedText(*logbook_, ids[0], ids[1]));
}

void LogbookWindow::openAsDocument()
{
    const std::optional<LogEntry> entry = selectedEntry();
    if (!entry)
        return;
    const std::optional<StoredConfiguration>& stored = entryConfiguration(*entry);
    if (!stored) {
        showDetails(QStringLiteral("Entry %1 holds no configuration.").arg(entry->id));
        return;
    }
    // The bytes are the window's own copy: the save question runs an event
    // loop in which the list may be read again.
    const QByteArray bytes = stored->bytes;
    // When the document was not opened, for instance because the user kept the current one, the
    // details are left unchanged.
    if (document_.openUntitled(bytes, entryName(entry->id)))
        showDetails(QStringLiteral("The configuration of entry %1 is open as a new untitled document.").arg(entry->id));
}

// Dereferences logbook_ without a test, so it may be called only with an entry from selectedEntry,
// which returns one only while a logbook is open.
std::optional<ServiceReportContent> LogbookWindow::reportContent(const LogEntry& entry)
{
    QString failure;
    std::optional<ServiceReportContent> content = serviceReportContent(*logbook_, entry, false, failure);
    if (!content)
        showDetails(QStringLiteral("Entry %1: %2").arg(entry.id).arg(failure));
    return content;
}

void LogbookWindow::previewReport()
{
    const std::optional<LogEntry> entry = selectedEntry();
    // Without an entry there is no content either, so one test covers both. selectedEntry or
    // reportContent has then shown any reason.
    const std::optional<ServiceReportContent> content = entry ? reportContent(*entry) : std::nullopt;
    if (!content)
        return;
    // The function holds its own copy of the content, so it does not depend on this method's
    // variables or on a later refresh of the list.
    showReportPreview(this, [content](PageDevice& device) { return printServiceReport(*content, device); });
}

QString LogbookWindow::askPdfPath(const LogEntry& entry)
{
    const QString suggested = QStringLiteral("service-report-%1.pdf").arg(entry.id);
    // A chooser that has been set replaces the dialog entirely, and its answer is used as given,
    // without the suffix added below.
    if (choosePdfPath_)
        return choosePdfPath_(suggested);
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Service Report as PDF"),
                                                QDir::home().filePath(suggested), QStringLiteral("PDF files (*.pdf)"));
    // A typed "report" becomes "report.pdf", while "Report.PDF" is kept. An empty path stays
    // empty, since it stands for a cancelled dialog.
    if (!path.isEmpty() && !path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    return path;
}

void LogbookWindow::saveReportAsPdf()
{
    const std::optional<LogEntry> entry = selectedEntry();
    const std::optional<ServiceReportContent> content = entry ? reportContent(*entry) : std::nullopt;
    if (!content)
        return;
    const QString path = askPdfPath(*entry);
    // Cancelling leaves the details and the result of the last PDF untouched.
    if (path.isEmpty())
        return;
    // Stored before it is tested, so lastPdfResult also tells of a failed run.
    lastPdf_ = printServiceReportToPdf(*content, path);
    if (!lastPdf_.ok()) {
        showUserMessage(this, lastPdf_.message);
        return;
    }
    // The path goes in last, so a percent sign in a folder or file name is not taken for a marker.
    showDetails(QStringLiteral("The service report of entry %1 was saved as %2.")
                    .arg(entry->id)
                    .arg(QDir::toNativeSeparators(path)));
}

}  // namespace keelwise
