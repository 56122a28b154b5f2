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

    QPlainTextEdit* txtNotes = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void keepWithinField();
    void accept() override;

    EditorHost& host_;
    QString lastFitting_;
};

}  // namespace keelwise
