#pragma once

#include "safety/ChangesOnlyRun.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace keelwise {

// frmChangesPreview: what a changes-only run would write, read from the
// exchange a moment ago, record by record with the exchange's (old) and
// the file's (new) values; and, under a warning, the fields changed on
// board since the last recorded programming, which the writes replace.
// Write goes on; Cancel (or Escape) writes nothing.
class ChangesPreviewDialog : public QDialog {
    Q_OBJECT
public:
    // `port` names the exchange's port.
    ChangesPreviewDialog(const ChangesOnlyOutcome& planned, const QString& port, QWidget* parent = nullptr);

    bool showsDrift() const { return showsDrift_; }
    QTreeWidget* changesList() const { return changes_; }
    QTreeWidget* driftList() const { return drift_; }
    QLabel* driftWarning() const { return driftWarning_; }

private:
    // Object names labChanges, lstChanges, labDrift, lstDrift, cmdWrite and
    // cmdCancel.
    QTreeWidget* changes_;
    QLabel* driftWarning_;
    QTreeWidget* drift_;
    QPushButton* writeButton_;
    QPushButton* cancelButton_;
    bool showsDrift_ = false;
};

}  // namespace keelwise
