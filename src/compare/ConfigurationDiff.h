#pragma once

#include "compare/RecordKind.h"
#include "model/Configuration.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace keelwise {

// One field (or one element of an array field, "Features(4)") whose meaning
// differs (FieldMeaning.h). `a` and `b` are the values as stored: ints, or
// texts without their padding; `shownA` and `shownB` what a reader sees
// ("on", "inactive", a quoted text).
struct FieldDifference {
    QString field;  // the stored name, "Features(4)"
    QString name;   // as the windows caption it, "Intrusion Allowed"
    QVariant a;
    QVariant b;
    QString shownA;
    QString shownB;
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

// How many extension, tie-line and PA-line records take part.
struct LineRecordCounts {
    int extensions = Configuration::MaxExtensions;
    int tieLines = Configuration::MaxTieLines;
    int paLines = Configuration::MaxPaLines;
};

// The line records a configuration file holds: those of its slot count.
// Records beyond them are in memory only (the template's), so no
// comparison of a file with the exchange counts them as differences.
LineRecordCounts fileLineRecords(const Configuration& file);

// Which records take part.
struct CompareScope {
    bool system = true;
    bool extensions = true;
    bool tieLines = true;
    bool paLines = true;
    bool pins = true;
    bool classes = true;
    // The same line records on both sides instead of the used ones of
    // each side.
    std::optional<LineRecordCounts> lineRecords;
};

// Every difference between `a` and `b`, field by field and by meaning
// (FieldMeaning.h), in the used records of each table (or as `scope` says).
ConfigurationDiff compareConfigurations(const Configuration& a, const Configuration& b,
                                        const CompareScope& scope = {});

}  // namespace keelwise
