/*
 * Turns a finished configuration diff into one JSON object. Each differing record becomes an
 * object with its label, kind and index, to which either its field list or the side that holds it
 * is added; the summary values are then put around the array of records.
 */
#include "compare/DiffJson.h"

#include <QJsonArray>

namespace keelwise {
namespace {

// Fixed identifiers for programs reading the JSON, kept apart from the label meant for people. The
// switch has no default; a value outside the enumeration gives a null string.
QString kindName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::System:
        return QStringLiteral("system");
    case RecordKind::Extension:
        return QStringLiteral("extension");
    case RecordKind::TieLine:
        return QStringLiteral("tieLine");
    case RecordKind::PaLine:
        return QStringLiteral("paLine");
    case RecordKind::Pin:
        return QStringLiteral("pin");
    case RecordKind::Class:
        return QStringLiteral("class");
    }
    return {};
}

}  // namespace

QJsonObject diffToJson(const ConfigurationDiff& diff, const QString& nameA, const QString& nameB)
{
    QJsonArray records;
    for (const RecordDifference& record : diff.records) {
        QJsonObject object{{QStringLiteral("record"), record.label()},
                           {QStringLiteral("kind"), kindName(record.kind)},
                           {QStringLiteral("index"), record.index}};
        if (record.presence == RecordDifference::Presence::Both) {
            QJsonArray fields;
            for (const FieldDifference& field : record.fields) {
                // The values go out as stored, ints as JSON numbers and texts as strings. A flag
                // held as -1 therefore appears as -1 here, not as "on".
                fields.append(QJsonObject{{QStringLiteral("field"), field.field},
                                          {QStringLiteral("name"), field.name},
                                          {QStringLiteral("a"), QJsonValue::fromVariant(field.a)},
                                          {QStringLiteral("b"), QJsonValue::fromVariant(field.b)}});
            }
            object.insert(QStringLiteral("fields"), fields);
        } else {
            object.insert(QStringLiteral("onlyIn"), record.presence == RecordDifference::Presence::OnlyInA
                                                        ? QStringLiteral("a")
                                                        : QStringLiteral("b"));
        }
        // The array takes a copy, so the object must be complete by now.
        records.append(object);
    }
    return QJsonObject{{QStringLiteral("same"), diff.same()},
                       {QStringLiteral("a"), nameA},
                       {QStringLiteral("b"), nameB},
                       {QStringLiteral("recordsCompared"), diff.recordsCompared},
                       {QStringLiteral("differences"), records}};
}

}  // namespace keelwise
