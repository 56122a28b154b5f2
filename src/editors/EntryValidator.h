#pragma once

#include "editors/EditorHost.h"
#include "model/EntryFilter.h"

#include <QString>
#include <QValidator>

class QLineEdit;

namespace keelwise {

// Puts a box's entry rule between the box and every edit of its text.
// QLineEdit asks its validator after each edit, typed or not (a paste, a
// drop, an input method's text, insert()); the validator hands back the
// filtered text, and refuses an edit that kept nothing. A text the window
// shows with setText is not an edit and stays as it is: a record from a
// file shows what the file holds.
class EntryValidator : public QValidator {
    Q_OBJECT
public:
    // Installs itself on `box`. Characters that a text field cannot hold
    // are reported in the status bar through `host`.
    EntryValidator(QLineEdit* box, EntryRule rule, EditorHost& host);

    State validate(QString& input, int& pos) const override;

private:
    QLineEdit* box_;
    EntryRule rule_;
    EditorHost& host_;
    QString shown_;  // the box's text before the edit being validated
};

// Gives `box` the entry rule.
void applyEntryRule(QLineEdit* box, EntryRule rule, EditorHost& host);

}  // namespace keelwise
