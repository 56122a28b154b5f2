/*
 * Decides when two stored values count as the same and how a value is shown. isFlagField tells
 * which int16 fields are on/off flags; the other functions each build a comparison key together
 * with its display text. The PIN code is the one case that needs a second field of its record.
 */
#include "compare/FieldMeaning.h"

#include "model/PinEntryRules.h"

namespace keelwise {
namespace {

bool inRange(int element, int first, int last)
{
    return element >= first && element <= last;
}

// Access digits 0..7 of tie and PA lines are check boxes; element 8 of a
// tie line is kept.
constexpr int LastAccessBox = 7;
constexpr int LastTieFeatureBox = TieEnabled;

}  // namespace

// A field that is no array arrives with element -1, which fails every range test here. So a name
// such as "Features" is a flag only as an array element.
bool isFlagField(RecordKind kind, const QString& field, int element)
{
    switch (kind) {
    case RecordKind::Extension:
        if (field == QLatin1String("PickUpEnabled"))
            return true;
        // Extensions share the feature flags of classes.
        [[fallthrough]];
    case RecordKind::Class:
        return field == QLatin1String("Features") && inRange(element, 0, ExtensionFeatureCount - 1);
    case RecordKind::TieLine:
        return (field == QLatin1String("Features") && inRange(element, 0, LastTieFeatureBox))
            || (field == QLatin1String("AccessDigits") && inRange(element, 0, LastAccessBox));
    case RecordKind::PaLine:
        return field == QLatin1String("Enabled")
            || (field == QLatin1String("AccessDigits") && inRange(element, 0, LastAccessBox));
    case RecordKind::Pin:
        return field == QLatin1String("Enabled");
    case RecordKind::System:
        return false;
    }
    return false;
}

FieldMeaning numberMeaning(std::int16_t value)
{
    return {QByteArray::number(value), QString::number(value)};
}

FieldMeaning flagMeaning(std::int16_t value)
{
    // Both -1 and 1 get the key "on", so they compare equal.
    return isOn(value) ? FieldMeaning{"on", QStringLiteral("on")} : FieldMeaning{"off", QStringLiteral("off")};
}

FieldMeaning textMeaning(const QByteArray& stored, const QString& text)
{
    return {stored, QLatin1Char('"') + text + QLatin1Char('"')};
}

FieldMeaning pinCodeMeaning(const PinRecord& pin)
{
    // Tested before the code is looked at: two inactive PINs match whatever codes they hold, and
    // the key "inactive" can never equal a number, so an active and an inactive PIN always differ.
    if (!isOn(pin.Enabled))
        return {"inactive", QStringLiteral("inactive")};
    return {QByteArray::number(pin.PinCode), pinCodeText(pin.PinCode)};
}

}  // namespace keelwise
