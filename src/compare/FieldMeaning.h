#pragma once

#include "compare/RecordKind.h"
#include "model/Records.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace keelwise {

// What a field's value means, for telling whether two records hold the same:
// the one rule that the configuration diff and the read-back comparison
// share. Two values are the same exactly when their `compared` keys are
// equal; `shown` is how a reader sees the value.
struct FieldMeaning {
    QByteArray compared;
    QString shown;
};

// A flag is on or off, whatever non-zero value it holds: the editors store
// on as -1, records obtained from the exchange hold 1, and an access digit
// obtained holds its bit's value. These are the flags the windows show as
// check boxes; kept elements and bit sets are numbers.
bool isFlagField(RecordKind kind, const QString& field, int element);

FieldMeaning numberMeaning(std::int16_t value);
// "on" or "off".
FieldMeaning flagMeaning(std::int16_t value);
// The text as stored: the padding counts, so two texts that show alike but
// are stored apart still differ. Shown quoted, without the padding.
FieldMeaning textMeaning(const QByteArray& stored, const QString& text);

// An inactive PIN has no code: it goes out with every code nibble B and is
// obtained back holding 12221, while a file may keep any code for it. So
// the code of an inactive PIN means "inactive" whatever is stored, and an
// active PIN's code is its number (shown with four digits).
FieldMeaning pinCodeMeaning(const PinRecord& pin);

}  // namespace keelwise
