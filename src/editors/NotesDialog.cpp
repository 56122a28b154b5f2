/*
 * Edits a working copy of the configuration's notes. showEvent fills the box from the
 * configuration, each text change passes through keepWithinField, which holds the box to the
 * notes' entry rule, and accept writes the text back. Cancel stores nothing, so the configuration
 * keeps its notes. lastFitting_ carries the last text that met the rule from one change to the
 * next and must be set again whenever code fills the box.
 */
#include "editors/NotesDialog.h"

#include "model/StatusMessages.h"
#include "model/DisplayLookups.h"
#include "model/EntryFilter.h"
#include "shell/common/Twips.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace keelwise {

NotesDialog::NotesDialog(EditorHost& host, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), host_(host)
{
    setObjectName(QStringLiteral("frmNotes"));
    setWindowTitle(notesCaption(host.configuration()));
    setMinimumSize(twips::size(2850, 2000));

    notesBox_ = new QPlainTextEdit(this);
    notesBox_->setObjectName(QStringLiteral("txtNotes"));
    notesBox_->setAccessibleName(QStringLiteral("Notes"));
    notesBox_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notesBox_->setTabChangesFocus(true);
    okButton_ = new QPushButton(QStringLiteral("&OK"), this);
    okButton_->setObjectName(QStringLiteral("cmdOK"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notesBox_, 1);
    layout->addLayout(buttons);

    connect(okButton_, &QPushButton::clicked, this, &NotesDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &NotesDialog::reject);
    connect(notesBox_, &QPlainTextEdit::textChanged, this, &NotesDialog::keepWithinField);
    resize(twips::size(4500, 3000).expandedTo(sizeHint()));
}

void NotesDialog::showEvent(QShowEvent* event)
{
    setWindowTitle(notesCaption(host_.configuration()));
    {
        // Without the blocker, filling the box would run keepWithinField against the lastFitting_
        // of an earlier showing.
        const QSignalBlocker blocker(notesBox_);
        notesBox_->setPlainText(shownNotes(host_.configuration()));
    }
    // Read back from the box instead of from shownNotes, so that keepWithinField later compares
    // two texts in the form toPlainText gives.
    lastFitting_ = notesBox_->toPlainText();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.width() / 2 - width() / 2, area.height() / 2 - height() / 2);
    }
    QDialog::showEvent(event);
}

void NotesDialog::keepWithinField()
{
    // Whatever came in (typed, pasted, dropped) goes through the notes'
    // rule: what fits of it stays, and the status bar says what did not.
    const QString text = notesBox_->toPlainText();
    const FilteredEdit edit = filterEdit({EntryCharacters::Notes, NotesFieldWidth}, lastFitting_, text);
    if (edit.unstorable)
        host_.showStatus(StatusUnstorableLeftOut);
    if (edit.cut)
        host_.showStatus(StatusNotesCut);
    // Kept before the early return, so that an edit that fits whole also becomes the base for the
    // next one.
    lastFitting_ = edit.text;
    if (edit.text == text)
        return;
    // What was left out goes in the same undo step as the edit itself, so
    // that Ctrl+Z takes back the edit whole and the earlier steps stay.
    const QSignalBlocker blocker(notesBox_);
    // The rewrite runs with the box's signals blocked, since textChanged would otherwise call this
    // method again from within itself.
    QTextCursor cursor(notesBox_->document());
    cursor.joinPreviousEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(edit.text);
    cursor.endEditBlock();
    // insertText leaves the cursor at the end of the document, so the position from filterEdit is
    // set afterwards.
    cursor.setPosition(edit.cursor);
    notesBox_->setTextCursor(cursor);
}

void NotesDialog::accept()
{
    host_.markChanged();
    storeNotes(host_.configuration(), notesBox_->toPlainText());
    QDialog::accept();
}

}  // namespace keelwise
