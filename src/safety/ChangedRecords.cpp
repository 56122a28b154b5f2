/*
 * Works out which records of a configuration differ from the images read from the exchange, and
 * narrows a diff to a chosen set of records. The link names a record by section and number, the
 * diff by kind and index; the conversions here join the two and the other functions rely on them.
 * The selection made by comparing images can be handed on to limit a diff made by comparing
 * fields.
 */
#include "safety/ChangedRecords.h"

#include "link/RecordImages.h"

#include <algorithm>

namespace keelwise {

RecordKind recordKindOf(WireSection section)
{
    switch (section) {
    case WireSection::Extensions:
        return RecordKind::Extension;
    case WireSection::TieLines:
        return RecordKind::TieLine;
    case WireSection::PaLines:
        return RecordKind::PaLine;
    case WireSection::Pins:
        return RecordKind::Pin;
    case WireSection::System:
        break;
    }
    return RecordKind::System;
}

RecordRef recordRefOf(RecordKind kind, int index)
{
    switch (kind) {
    case RecordKind::Extension:
        return {WireSection::Extensions, index};
    case RecordKind::TieLine:
        return {WireSection::TieLines, index};
    case RecordKind::PaLine:
        return {WireSection::PaLines, index};
    case RecordKind::Pin:
        return {WireSection::Pins, index};
    // System becomes record 1. Class becomes record 0 of the system section, a number fileRecords
    // never inserts.
    case RecordKind::System:
    case RecordKind::Class:
        break;
    }
    // Classes never travel; they are no record of the link.
    return {WireSection::System, kind == RecordKind::System ? 1 : 0};
}

QString recordLabel(const RecordRef& ref)
{
    const RecordKind kind = recordKindOf(ref.section);
    // The system block is record 1 on the link but index 0 in a diff, so its number is replaced
    // before the label is made.
    return recordLabel(kind, kind == RecordKind::System ? 0 : ref.record);
}

RecordSelection fileRecords(const Configuration& file)
{
    const LineRecordCounts lines = fileLineRecords(file);
    RecordSelection records;
    const auto add = [&records](WireSection section, int count) {
        // Records count from 1: three extensions add 1, 2 and 3, and a count of 0 adds none.
        for (int n = 1; n <= count; ++n)
            records.insert({section, n});
    };
    add(WireSection::Extensions, lines.extensions);
    add(WireSection::TieLines, lines.tieLines);
    add(WireSection::PaLines, lines.paLines);
    add(WireSection::Pins, Configuration::PinCount);
    add(WireSection::System, 1);
    return records;
}

RecordSelection recordsThatDiffer(const Configuration& file, const RecordImageMap& imagesRead)
{
    RecordSelection differ;
    for (const RecordRef& ref : fileRecords(file)) {
        const auto read = imagesRead.find(ref);
        // The missing image is tested first, since there is nothing to compare with then.
        if (read == imagesRead.end() || read->second != recordImage(file, ref.section, ref.record))
            differ.insert(ref);
    }
    return differ;
}

ConfigurationDiff onlyRecords(const ConfigurationDiff& diff, const RecordSelection& records)
{
    ConfigurationDiff limited;
    // Counts the records asked for, not those that differ: five selected records with one
    // difference give 5.
    limited.recordsCompared = int(records.size());
    for (const RecordDifference& record : diff.records) {
        if (record.kind == RecordKind::Class || !records.contains(recordRefOf(record.kind, record.index)))
            continue;
        RecordDifference kept = record;
        if (kept.kind == RecordKind::System) {
            std::erase_if(kept.fields, [](const FieldDifference& field) {
                return field.field == QLatin1String("ExtDigits") || field.field == QLatin1String("SlotCount");
            });
            // A system record left with no fields is dropped, or it would still be listed as a
            // difference.
            if (kept.fields.empty())
                continue;
        }
        limited.records.push_back(std::move(kept));
    }
    return limited;
}

FieldDifference reversed(const FieldDifference& field)
{
    // The shown texts change sides together with the raw values, so each stays with its own value.
    return {field.field, field.name, field.b, field.a, field.shownB, field.shownA};
}

}  // namespace keelwise
