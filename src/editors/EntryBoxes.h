#pragma once

#include "editors/EditorHost.h"
#include "model/EntryRules.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace keelwise {

// The texts to put back after a refused entry. A remembering box keeps the
// text it held when the record was shown or when the user entered it,
// whichever came later: so a refusal always goes back to the value of the
// record shown. Watched boxes select their whole text on entry.
class EntryMemory : public QObject {
    Q_OBJECT
public:
    explicit EntryMemory(QObject* parent = nullptr) : QObject(parent) {}

    // `remember` false: the box only selects its text on entry.
    void watch(QLineEdit* box, bool remember = true);
    QString undoText(const QLineEdit* box) const { return undoTexts_.value(box); }
    // A record (or a page) has just been shown in the boxes.
    void rememberShown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<const QLineEdit*, QString> undoTexts_;  // the remembering boxes
};

// The red mark of a box that failed the record check; white when cleared.
void markInvalid(QLineEdit* box, bool invalid);
bool isMarkedInvalid(const QLineEdit* box);

// Runs `handler` when the box loses the focus to another control of the
// program; a menu or another program taking the focus does not count.
void onLeave(QLineEdit* box, std::function<void()> handler);

// The extension-number check of a box being left: an empty or valid entry
// is accepted (the status bar is cleared), a refused one takes the focus
// back, with its text put back to `undoText` when it is out of range, and
// shows "Please enter a valid extension number" when `report` is true.
// Returns true when accepted.
bool checkExtNoOnLeave(QLineEdit* box, EditorHost& host, const QString& undoText, bool report = true);

// Gives the focus back to the box once the current focus change is over.
void returnFocus(QLineEdit* box);

// A record's name box: the entry rule of the names, at most `characters`
// characters, and room for `shownLetters` wide letters.
QLineEdit* newNameBox(const QString& objectName, int characters, EditorHost& host, QWidget* parent,
                      int shownLetters = 12);

}  // namespace keelwise
