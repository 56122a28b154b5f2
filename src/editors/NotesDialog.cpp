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

    txtNotes = new QPlainTextEdit(this);
    txtNotes->setObjectName(QStringLiteral("txtNotes"));
    txtNotes->setAccessibleName(QStringLiteral("Notes"));
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNotes->setTabChangesFocus(true);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtNotes, 1);
    layout->addLayout(buttons);

    connect(cmdOK, &QPushButton::clicked, this, &NotesDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &NotesDialog::reject);
    connect(txtNotes, &QPlainTextEdit::textChanged, this, &NotesDialog::keepWithinField);
    resize(twips::size(4500, 3000).expandedTo(sizeHint()));
}

void NotesDialog::showEvent(QShowEvent* event)
{
    setWindowTitle(notesCaption(host_.configuration()));
    {
        const QSignalBlocker blocker(txtNotes);
        txtNotes->setPlainText(shownNotes(host_.configuration()));
    }
    lastFitting_ = txtNotes->toPlainText();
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
    const QString text = txtNotes->toPlainText();
    const FilteredEdit edit = filterEdit({EntryCharacters::Notes, NotesFieldWidth}, lastFitting_, text);
    if (edit.unstorable)
        host_.showStatus(StatusUnstorableLeftOut);
    if (edit.cut)
        host_.showStatus(StatusNotesCut);
    lastFitting_ = edit.text;
    if (edit.text == text)
        return;
    // What was left out goes in the same undo step as the edit itself, so
    // that Ctrl+Z takes back the edit whole and the earlier steps stay.
    const QSignalBlocker blocker(txtNotes);
    QTextCursor cursor(txtNotes->document());
    cursor.joinPreviousEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.insertText(edit.text);
    cursor.endEditBlock();
    cursor.setPosition(edit.cursor);
    txtNotes->setTextCursor(cursor);
}

void NotesDialog::accept()
{
    host_.markChanged();
    storeNotes(host_.configuration(), txtNotes->toPlainText());
    QDialog::accept();
}

}  // namespace keelwise
