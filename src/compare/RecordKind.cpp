/*
 * Gives a record the short lower-case label used to name it in text, with its number except for
 * the single system record.
 */
#include "compare/RecordKind.h"

namespace keelwise {

QString recordLabel(RecordKind kind, int index)
{
    switch (kind) {
    case RecordKind::System:
        return QStringLiteral("system");
    case RecordKind::Extension:
        return QStringLiteral("extension %1").arg(index);
    case RecordKind::TieLine:
        return QStringLiteral("tie line %1").arg(index);
    case RecordKind::PaLine:
        return QStringLiteral("PA line %1").arg(index);
    case RecordKind::Pin:
        return QStringLiteral("PIN ID %1").arg(index);
    case RecordKind::Class:
        return QStringLiteral("class %1").arg(index);
    }
    // Reached only by a value outside the enumeration, which gets an empty label.
    return {};
}

}  // namespace keelwise
