#pragma once

#include "model/RecordTexts.h"
#include "model/UserMessage.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace keelwise {

// Rules of the PIN window: what its boxes accept, show and store.

// Ten PIN IDs to a page; the last page shows 246..255.
constexpr int PinsPerPage = 10;
constexpr int LastPinPageTop = 246;
// The first PIN ID of the page a scroll to `value` shows.
int pinPageTop(int value);
// The page keys: from the page starting at `top`, the start of the page
// shown next. A page up from the last page (246..255) shows 236..245.
enum class PinPageMove { PreviousPage, NextPage, FirstPage, LastPage };
int pinPageTopAfter(int top, PinPageMove move);

// The code an inactive PIN holds once obtained from the exchange: it goes
// out with every code nibble B and comes back so, each B read as the digit
// 11. The file keeps it as obtained, and a CSV file carries it as it is.
constexpr std::int16_t ObtainedInactivePinCode = 11 * 1000 + 11 * 100 + 11 * 10 + 11;  // 12221

// The PIN box shows pinCodeText (RecordTexts): four digits, leading zeros
// included; a value the window could not have stored shows as it is.

// Only the digits 0..9 reach the PIN box.
bool isPinKey(QChar key);
// What a PIN box stores: its number; 0 for an empty box; the largest value
// of the field (32767) for a number beyond it.
std::int16_t pinCodeFromEntry(const QString& text);
// Leaving the box with `text` gives the range warning: the value is outside
// 1000..9999 and not the one already stored, so the same value warns once.
bool pinNeedsRangeWarning(const QString& text, std::int16_t storedPinCode);
UserMessage pinRangeMessage();

// The access box shows pinAccessLetters (RecordTexts): E (engineer, bit 1),
// P (PA access, bit 2) and T (tie access, bit 4).

// The letter a key gives in the access box (lower case is raised); nothing
// for any other key.
std::optional<QChar> pinAccessKey(QChar key);
std::int16_t pinAccessFromLetters(const QString& letters);
// The explanation box's lines for the letters in a box, E, P, T in that
// order whatever order they were typed in.
QStringList pinAccessExplanation(const QString& letters);

}  // namespace keelwise
