#pragma once

#include "editors/EditorHost.h"

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace keelwise {

// frmNotes: the ship's free-text notes, at most 256 characters as stored.
class NotesDialog : public QDialog {
    Q_OBJECT
public:
    NotesDialog(EditorHost& host, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void keepWithinField();
    void accept() override;

    // Object names txtNotes, cmdOK and cmdCancel.
    QPlainTextEdit* notesBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    EditorHost& host_;
    QString lastFitting_;
};

}  // namespace keelwise
