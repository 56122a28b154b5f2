/*
 * Shows a planned changes-only run in two lists and turns the user's answer into accept or reject;
 * it writes nothing to the exchange itself. The constructor does all the work once and keeps no
 * reference to the plan. It settles showsDrift_ first, because the warning text, the second list,
 * the default button, the icon and the window height all follow from it.
 */
#include "shell/differences/ChangesPreviewDialog.h"

#include "shell/common/Twips.h"
#include "shell/differences/DifferenceList.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace keelwise {

namespace {

// Only 1 takes the singular: 0 gives "0 records".
QString recordCount(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(count);
}

}  // namespace

ChangesPreviewDialog::ChangesPreviewDialog(const ChangesOnlyOutcome& planned, const QString& port, QWidget* parent)
    : QDialog(parent),
      changes_(new QTreeWidget(this)),
      driftWarning_(new QLabel(this)),
      drift_(new QTreeWidget(this)),
      writeButton_(new QPushButton(QStringLiteral("&Write"), this)),
      cancelButton_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("frmChangesPreview"));
    setWindowTitle(QStringLiteral("Program Changes Only"));
    // There are three cases: compared with differences, compared without any, and not compared at
    // all. In the last one an empty drift would prove nothing, so it gets its own text below
    // instead of "No changes were made".
    showsDrift_ = planned.baselineCompared && !planned.drift.same();

    // Both values go into one arg() call, which replaces them in a single pass: a percent sign
    // with a digit in the port name is not taken for a place marker.
    auto* changesLabel = new QLabel(
        QStringLiteral("Writing %1 to the exchange on %2 (the exchange's values, then the new ones):")
            .arg(recordCount(qsizetype(planned.toWrite.size())), port),
        this);
    changesLabel->setObjectName(QStringLiteral("labChanges"));
    changesLabel->setWordWrap(true);
    changesLabel->setBuddy(changes_);
    setUpDifferenceList(changes_, QStringLiteral("lstChanges"), QStringLiteral("Changes to write"));
    fillDifferenceList(changes_, planned.changes, QStringLiteral("exchange (old)"), QStringLiteral("new"));
    // A record whose image differs in bytes no field shows is written too.
    for (int i = 0; i < changes_->topLevelItemCount(); ++i) {
        // The test counts the child rows, so this loop must come after fillDifferenceList().
        QTreeWidgetItem* record = changes_->topLevelItem(i);
        if (record->childCount() == 0)
            record->setText(0, record->text(0) + QStringLiteral(" (differs in bytes that no field shows)"));
    }

    driftWarning_->setObjectName(QStringLiteral("labDrift"));
    driftWarning_->setWordWrap(true);
    setUpDifferenceList(drift_, QStringLiteral("lstDrift"), QStringLiteral("Changes made on board"));
    if (showsDrift_) {
        // The bold tag makes QLabel show this as rich text. Only a count is filled in, so nothing
        // needs escaping.
        driftWarning_->setText(
            QStringLiteral("<b>Warning:</b> the exchange was changed on board since its last recorded "
                           "programming, in %1. Writing replaces these changes:")
                .arg(recordCount(qsizetype(planned.drift.records.size()))));
        driftWarning_->setBuddy(drift_);
        fillDifferenceList(drift_, planned.drift, QStringLiteral("last programmed"), QStringLiteral("exchange now"));
    } else if (!planned.baselineCompared) {
        driftWarning_->setText(QStringLiteral("The logbook holds no earlier programming of this ship: changes made "
                                              "on board cannot be told from the others."));
    } else {
        driftWarning_->setText(QStringLiteral("No changes were made on board since the last recorded programming."));
    }
    drift_->setVisible(showsDrift_);

    writeButton_->setObjectName(QStringLiteral("cmdWrite"));
    cancelButton_->setObjectName(QStringLiteral("cmdCancel"));
    // With changes on board about to be lost, Return does not write.
    (showsDrift_ ? cancelButton_ : writeButton_)->setDefault(true);
    connect(writeButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    auto* warningRow = new QHBoxLayout;
    if (showsDrift_) {
        auto* icon = new QLabel(this);
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(size, size));
        icon->setAlignment(Qt::AlignTop);
        warningRow->addWidget(icon);
    }
    warningRow->addWidget(driftWarning_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(writeButton_);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(changesLabel);
    // Spare height is shared 2 to 1 between the two lists. A hidden drift list takes no room, and
    // this one then gets it all.
    layout->addWidget(changes_, 2);
    layout->addLayout(warningRow);
    layout->addWidget(drift_, 1);
    layout->addLayout(buttons);
    // At 96 dots per inch, 8400 twips are 8400 / 1440 * 96 = 560 pixels; the height is 440 pixels
    // with the drift list and 320 without.
    resize(twips::size(8400, showsDrift_ ? 6600 : 4800));
    // Each call links one pair, so the calls must run in the order of the chain. Tab passes over
    // the drift list while it is hidden.
    setTabOrder(changes_, drift_);
    setTabOrder(drift_, writeButton_);
    setTabOrder(writeButton_, cancelButton_);
}

}  // namespace keelwise
