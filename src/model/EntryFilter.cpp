#include "model/EntryFilter.h"

#include "model/DisplayLookups.h"
#include "model/PinEntryRules.h"
#include "model/Windows1252.h"

#include <algorithm>

namespace keelwise {

namespace {

bool holdsText(EntryCharacters characters)
{
    return characters == EntryCharacters::Text || characters == EntryCharacters::Notes;
}

// The length the width limits.
int measure(const EntryRule& rule, const QString& text)
{
    if (rule.characters == EntryCharacters::Notes)
        return storedNotesLength(text);
    return int(text.size());
}

}  // namespace

std::optional<QChar> entryCharacter(EntryCharacters characters, QChar c)
{
    switch (characters) {
    case EntryCharacters::Digits:
        if (isPinKey(c))
            return c;
        return std::nullopt;
    case EntryCharacters::AccessLetters:
        return pinAccessKey(c);
    case EntryCharacters::Notes:
        if (c == QLatin1Char('\n'))
            return c;
        [[fallthrough]];
    case EntryCharacters::Text:
        // The five C1 controls that stand for the code page's unused bytes
        // are controls too: no key gives them.
        if (c.category() == QChar::Other_Control || !isWindows1252Character(c))
            return std::nullopt;
        return c;
    }
    return std::nullopt;
}

FilteredEdit filterEdit(const EntryRule& rule, const QString& before, const QString& after)
{
    // The edit replaced what lies between the common start and the common
    // end of the two texts.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before.at(head) == after.at(head))
        ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    const QString prefix = after.left(head);
    const QString suffix = after.right(tail);
    const QString inserted = after.mid(head, after.size() - head - tail);

    FilteredEdit edit;
    QString accepted;
    for (qsizetype i = 0; i < inserted.size(); ++i) {
        const QChar c = inserted.at(i);
        if (const std::optional<QChar> kept = entryCharacter(rule.characters, c)) {
            accepted += *kept;
            continue;
        }
        edit.refused = true;
        if (holdsText(rule.characters) && !isWindows1252Character(c))
            edit.unstorable = true;
        // A character outside the basic plane is one character, refused whole.
        if (c.isHighSurrogate() && i + 1 < inserted.size() && inserted.at(i + 1).isLowSurrogate())
            ++i;
    }

    // The longest start of the accepted characters that still fits; the
    // length grows with every character added.
    qsizetype fitting = accepted.size();
    if (rule.width > 0 && measure(rule, prefix + accepted + suffix) > rule.width) {
        qsizetype low = 0;
        qsizetype high = accepted.size();
        while (low < high) {
            const qsizetype middle = (low + high + 1) / 2;
            if (measure(rule, prefix + accepted.left(middle) + suffix) <= rule.width)
                low = middle;
            else
                high = middle - 1;
        }
        fitting = low;
    }
    edit.cut = fitting < accepted.size();
    edit.text = prefix + accepted.left(fitting) + suffix;
    edit.cursor = int(prefix.size() + fitting);
    edit.kept = int(fitting);
    return edit;
}

}  // namespace keelwise
