#pragma once

#include <QChar>
#include <QString>
#include <optional>

namespace keelwise {

// What a box of the editors takes, whichever way the characters come in:
// typed, pasted, dropped or committed by an input method. Every box goes
// through the one rule, so that what it shows is what is stored.

enum class EntryCharacters {
    Text,           // what a text field holds: Windows-1252, no control characters
    Digits,         // 0..9
    AccessLetters,  // E, P and T of the PIN window; lower case is raised
    Notes,          // text and line breaks
};

struct EntryRule {
    EntryCharacters characters = EntryCharacters::Text;
    // The most characters the box holds, 0 for no limit. For notes, the
    // length as stored (a line break takes two bytes there).
    int width = 0;
};

// The PIN window's boxes. Four digits are all a PIN has: a longer number
// could not be shown as it is stored.
constexpr EntryRule PinCodeRule{EntryCharacters::Digits, 4};
constexpr EntryRule PinAccessRule{EntryCharacters::AccessLetters, 0};

// What `c` becomes in a box taking `characters`; nothing when it is refused.
std::optional<QChar> entryCharacter(EntryCharacters characters, QChar c);

// An edit (of any kind) turned the box's text `before` into `after`. The
// characters it put in go through the rule, in order, until the width is
// full; what stood in the box before is kept as it is.
struct FilteredEdit {
    QString text;             // what the box holds
    int cursor = 0;           // just after what was kept of the insertion
    int kept = 0;             // the characters kept of the insertion
    bool refused = false;     // a character of the insertion was left out
    bool unstorable = false;  // among them one that a text field cannot hold
    bool cut = false;         // the width left part of the insertion out
};
FilteredEdit filterEdit(const EntryRule& rule, const QString& before, const QString& after);

}  // namespace keelwise
