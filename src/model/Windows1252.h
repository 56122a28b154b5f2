#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace keelwise {

// Text fields hold Windows-1252 ("Windows ANSI") bytes. Bytes with no
// character in that code page (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1
// control of the same value, so that any byte survives a round trip through
// QString unchanged.
QString fromWindows1252(QByteArrayView bytes);

// A character that Windows-1252 cannot hold becomes "?".
QByteArray toWindows1252(const QString& text);

// Whether a text field can hold `ch` as it is: false for the halves of a
// character outside the basic plane and for every character that
// toWindows1252 would turn into "?".
bool isWindows1252Character(QChar ch);

}  // namespace keelwise
