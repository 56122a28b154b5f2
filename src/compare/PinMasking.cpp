/*
 * Replaces the PIN codes in a diff with the mask, working on its own copy, which the caller gets
 * back.
 */
#include "compare/PinMasking.h"

#include "compare/FieldMeaning.h"

namespace keelwise {
namespace {

bool isPinCode(const RecordDifference& record, const FieldDifference& field)
{
    return record.kind == RecordKind::Pin && field.field == QLatin1String("PinCode");
}

QString maskedShown(const QString& shown)
{
    // An inactive PIN's code shows as the word for "no code", whatever is stored.
    static const QString inactive = pinCodeMeaning(PinRecord{}).shown;
    return shown == inactive ? shown : MaskedPinCode;
}

}  // namespace

ConfigurationDiff maskedPinCodes(ConfigurationDiff diff)
{
    for (RecordDifference& record : diff.records) {
        for (FieldDifference& field : record.fields) {
            if (!isPinCode(record, field))
                continue;
            // The stored values are masked even for an inactive PIN, whose record may still hold a
            // real code. Only the shown text can keep the word "inactive".
            field.a = MaskedPinCode;
            field.b = MaskedPinCode;
            field.shownA = maskedShown(field.shownA);
            field.shownB = maskedShown(field.shownB);
        }
    }
    return diff;
}

}  // namespace keelwise
