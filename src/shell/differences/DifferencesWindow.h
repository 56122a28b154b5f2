#pragma once

#include "check/CheckLocation.h"
#include "compare/ConfigurationDiff.h"

#include <QMdiSubWindow>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace keelwise {

// What one comparison compared and found: `nameA` and `nameB` caption the
// two sides ("file", "exchange"); the heading says what they were and when.
struct ComparisonShown {
    QString heading;
    QString nameA;
    QString nameB;
    ConfigurationDiff diff;
};

// frmDifferences: the differences of the last comparison, grouped by
// record, each field with its readable name and both values. A
// double-click (or Return) on a line asks for the editor at its record.
// Closing it only hides it; the next comparison fills and shows it again.
class DifferencesWindow : public QMdiSubWindow {
    Q_OBJECT

public:
    explicit DifferencesWindow(QWidget* parent = nullptr);

    // Replaces the contents and brings the window forward.
    void showComparison(const ComparisonShown& shown);

    QLabel* headingLabel() const { return heading_; }
    QTreeWidget* list() const { return list_; }
    // The record of a line (a record's or one of its fields').
    CheckLocation locationOf(const QTreeWidgetItem* item) const;

signals:
    void locationActivated(keelwise::CheckLocation location);

private:
    void showInFront();

    // Object names labHeading and lstDifferences.
    QLabel* heading_;
    QTreeWidget* list_;
};

}  // namespace keelwise
