/*
 * Turns a record's kind and index into an editor location, passing the index on unchanged except
 * for the system record, which always gets 0.
 */
#include "shell/differences/DifferenceLocation.h"

namespace keelwise {

CheckLocation differenceLocation(RecordKind kind, int index)
{
    using Section = CheckLocation::Section;
    switch (kind) {
    case RecordKind::System:
        return {Section::System, 0};
    case RecordKind::Extension:
        return {Section::Extension, index};
    case RecordKind::TieLine:
        return {Section::TieLine, index};
    case RecordKind::PaLine:
        return {Section::PaLine, index};
    case RecordKind::Pin:
        return {Section::Pin, index};
    case RecordKind::Class:
        // Leaves the switch for the empty location below, which callers recognise by isNone.
        break;
    }
    return {};
}

}  // namespace keelwise
