#pragma once

#include "config/Configuration.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace keelwise {

enum class RecordKind { System, Extension, TieLine, PaLine, Pin, Class };

// "system", "extension 3", "tie line 2", "PA line 1", "PIN ID 17", "class 7".
QString recordLabel(RecordKind kind, int index);

// One field (or one element of an array field, "Features(4)") that differs.
// Values are ints, or texts without their padding.
struct FieldDifference {
    QString field;
    QVariant a;
    QVariant b;
};

struct RecordDifference {
    // A record in the used range of only one of the two configurations
    // (its slot count or class count is smaller in the other) has no
    // field list.
    enum class Presence { Both, OnlyInA, OnlyInB };

    RecordKind kind = RecordKind::System;
    int index = 0;  // 0 for the system record
    Presence presence = Presence::Both;
    std::vector<FieldDifference> fields;

    QString label() const { return recordLabel(kind, index); }
};

struct ConfigurationDiff {
    std::vector<RecordDifference> records;  // in record order: system, extensions, ... classes
    int recordsCompared = 0;

    bool same() const { return records.empty(); }
};

// Which records take part.
struct CompareScope {
    bool system = true;
    bool extensions = true;
    bool tieLines = true;
    bool paLines = true;
    bool pins = true;
    bool classes = true;
    // Every record the exchange holds (32 extensions, 8 tie lines, 4 PA
    // lines) instead of the used ones of each side.
    bool allLineRecords = false;
};

// Every difference between `a` and `b`, field by field, in the used records
// of each table (or as `scope` says).
ConfigurationDiff compareConfigurations(const Configuration& a, const Configuration& b,
                                        const CompareScope& scope = {});

}  // namespace keelwise
