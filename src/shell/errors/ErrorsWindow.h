#pragma once

#include "check/ConsistencyCheck.h"

#include <QWidget>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace keelwise {

// frmErrors: the text of the last check, one line per finding. A
// double-click (or Return) on a line that names a record asks for the
// editor at that record.
class ErrorsWindow : public QWidget {
    Q_OBJECT

public:
    explicit ErrorsWindow(QWidget* parent = nullptr);

    // Replaces the text with the result of a check run.
    void showResult(const CheckResult& result);
    // The Clear button.
    void clear();

    QString text() const;
    // The record named by line `index` of the shown text.
    CheckLocation locationOfLine(int index) const;

    // The inner area the window keeps when shown in the normal state.
    static QSize clientSize();
    // The outer size it returns to whenever it is resized in that state.
    static QSize outerSize();

signals:
    // A line naming this record was double-clicked.
    void locationActivated(keelwise::CheckLocation location);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activateLine(int index);

    // Object names f3errors, txtErrors and cmdClear.
    QGroupBox* frame_;
    QPlainTextEdit* textBox_;
    QPushButton* clearButton_;
    CheckLocations locations_;
};

}  // namespace keelwise
