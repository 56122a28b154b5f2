#include "editors/EntryValidator.h"

#include "model/StatusMessages.h"

#include <QLineEdit>

namespace keelwise {

EntryValidator::EntryValidator(QLineEdit* box, EntryRule rule, EditorHost& host)
    : QValidator(box), box_(box), rule_(rule), host_(host), shown_(box->text())
{
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
    box->setValidator(this);
}

QValidator::State EntryValidator::validate(QString& input, int& pos) const
{
    // setText clears the modified flag before the box asks its validator;
    // every edit of the user sets it.
    if (!box_->isModified() || input == shown_)
        return Acceptable;
    const FilteredEdit edit = filterEdit(rule_, shown_, input);
    if (edit.unstorable)
        host_.showStatus(StatusUnstorableLeftOut);
    // An insertion of which nothing was kept is no edit at all, as a
    // refused key is not: the box undoes it, a selection it replaced included.
    if ((edit.refused || edit.cut) && edit.kept == 0)
        return Invalid;
    // The box's own cursor is right when nothing was left out.
    if (edit.text != input) {
        input = edit.text;
        pos = edit.cursor;
    }
    return Acceptable;
}

void applyEntryRule(QLineEdit* box, EntryRule rule, EditorHost& host)
{
    new EntryValidator(box, rule, host);
}

}  // namespace keelwise
