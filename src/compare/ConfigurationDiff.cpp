/*
 * Compares two configurations record by record and collects the fields whose meaning differs. Each
 * record is flattened into a list of fields with their comparison keys, and the two lists are
 * walked in step. compareConfigurations picks the tables and the range each side uses; DiffBuilder
 * then appends to the one result, so the order of its calls is the order of the records reported.
 */
#include "compare/ConfigurationDiff.h"

#include "compare/FieldMeaning.h"
#include "compare/FieldNames.h"

#include <algorithm>

namespace keelwise {
namespace {

// A record's fields as a flat list: every int16 (array elements one by
// one, "Features(4)") and every text, each with what it means.
struct FlatField {
    QString field;  // stored name
    QString name;   // readable name
    QVariant value; // int, or the text without its padding
    FieldMeaning meaning;
};

// Visitor for forEachField: the overload is picked by the field's type, and arrays are unrolled
// into one entry per element. It holds the list by reference, so the entries land in the caller's
// vector although the visitor itself is a temporary.
class Flattener {
public:
    Flattener(RecordKind kind, std::vector<FlatField>& out) : kind_(kind), out_(out) {}

    void operator()(const char* name, std::int16_t value) { add(QString::fromLatin1(name), -1, value); }
    template <std::size_t N>
    void operator()(const char* name, const std::array<std::int16_t, N>& values)
    {
        for (std::size_t i = 0; i < N; ++i)
            add(QString::fromLatin1(name), int(i), values[i]);
    }
    template <std::size_t N>
    void operator()(const char* name, const FixedText<N>& text)
    {
        const QString field = QString::fromLatin1(name);
        // The raw bytes go into the comparison key, while the value handed on is the unpadded
        // text.
        out_.push_back({field, readableFieldName(kind_, field), text.text(), textMeaning(text.raw(), text.text())});
    }

private:
    // An element of -1 marks a field that is no array; it then keeps its plain name without an
    // index.
    void add(const QString& field, int element, std::int16_t value)
    {
        out_.push_back({storedFieldName(field, element), readableFieldName(kind_, field, element), int(value),
                        isFlagField(kind_, field, element) ? flagMeaning(value) : numberMeaning(value)});
    }

    RecordKind kind_;
    std::vector<FlatField>& out_;
};

template <ConfigRecord R>
std::vector<FlatField> flatten(RecordKind kind, const R& record)
{
    std::vector<FlatField> fields;
    forEachField(record, Flattener(kind, fields));
    return fields;
}

// A PIN's code means what its active flag lets it mean.
std::vector<FlatField> flatten(RecordKind kind, const PinRecord& pin)
{
    // The explicit template argument selects the general version. A plain flatten(kind, pin) would
    // prefer this overload and call itself without end.
    std::vector<FlatField> fields = flatten<PinRecord>(kind, pin);
    for (FlatField& field : fields) {
        if (field.field == QLatin1String("PinCode"))
            field.meaning = pinCodeMeaning(pin);
    }
    return fields;
}

template <ConfigRecord R>
std::vector<FieldDifference> recordDifferences(RecordKind kind, const R& a, const R& b)
{
    const std::vector<FlatField> fieldsA = flatten(kind, a);
    const std::vector<FlatField> fieldsB = flatten(kind, b);
    std::vector<FieldDifference> out;
    // Both lists come from the same record type, whose arrays have a fixed size, so index i is the
    // same field in both and fieldsB is as long as fieldsA.
    for (std::size_t i = 0; i < fieldsA.size(); ++i) {
        const FlatField& fa = fieldsA[i];
        const FlatField& fb = fieldsB[i];
        // Keys are compared, not values: a flag stored as -1 on one side and 1 on the other is
        // "on" in both and gives no difference.
        if (fa.meaning.compared != fb.meaning.compared)
            out.push_back({fa.field, fa.name, fa.value, fb.value, fa.meaning.shown, fb.meaning.shown});
    }
    return out;
}

class DiffBuilder {
public:
    explicit DiffBuilder(ConfigurationDiff& diff) : diff_(diff) {}

    template <ConfigRecord R>
    void record(RecordKind kind, int index, const R& a, const R& b)
    {
        // Counted whether or not a difference follows, so the total also covers records that are
        // equal.
        ++diff_.recordsCompared;
        std::vector<FieldDifference> fields = recordDifferences(kind, a, b);
        if (!fields.empty())
            diff_.records.push_back({kind, index, RecordDifference::Presence::Both, std::move(fields)});
    }

    // Records first..last of a table, where `a` uses up to countA and `b`
    // up to countB.
    template <ConfigRecord R, std::size_t N>
    void table(RecordKind kind, const std::array<R, N>& a, const std::array<R, N>& b, int first, int countA,
               int countB)
    {
        // Runs to the longer side. With countA 24 and countB 16, records 1 to 16 are compared
        // field by field and 17 to 24 are reported as only in A. The counts are the last indexes
        // used, not sizes, so both must stay below N.
        const int last = std::max(countA, countB);
        for (int i = first; i <= last; ++i) {
            if (i <= countA && i <= countB) {
                record(kind, i, a[std::size_t(i)], b[std::size_t(i)]);
            } else {
                ++diff_.recordsCompared;
                diff_.records.push_back({kind, i,
                                         i <= countA ? RecordDifference::Presence::OnlyInA
                                                     : RecordDifference::Presence::OnlyInB,
                                         {}});
            }
        }
    }

private:
    ConfigurationDiff& diff_;
};

}  // namespace

LineRecordCounts fileLineRecords(const Configuration& file)
{
    return {file.extensionCount(), file.tieLineCount(), file.paLineCount()};
}

ConfigurationDiff compareConfigurations(const Configuration& a, const Configuration& b, const CompareScope& scope)
{
    ConfigurationDiff diff;
    // Writes straight into diff, which therefore has to be declared before it.
    DiffBuilder builder(diff);
    if (scope.system)
        builder.record(RecordKind::System, 0, a.System, b.System);
    // Counts given in the scope apply to both sides, so no line record can then be reported as
    // present on one side only.
    const LineRecordCounts usedA = scope.lineRecords.value_or(fileLineRecords(a));
    const LineRecordCounts usedB = scope.lineRecords.value_or(fileLineRecords(b));
    if (scope.extensions)
        builder.table(RecordKind::Extension, a.Extensions, b.Extensions, 1, usedA.extensions, usedB.extensions);
    if (scope.tieLines)
        builder.table(RecordKind::TieLine, a.TieLines, b.TieLines, 1, usedA.tieLines, usedB.tieLines);
    if (scope.paLines)
        builder.table(RecordKind::PaLine, a.PaLines, b.PaLines, 1, usedA.paLines, usedB.paLines);
    // Both sides get the full table, so a PIN is never reported as one-sided.
    if (scope.pins)
        builder.table(RecordKind::Pin, a.Pins, b.Pins, 1, Configuration::PinCount, Configuration::PinCount);
    // Classes count from 0, unlike the other tables, so the last index is the count less one: 5
    // classes are records 0 to 4.
    if (scope.classes) {
        // LastClass is the class table's own count; a different count shows
        // as classes present on one side only.
        builder.table(RecordKind::Class, a.Classes, b.Classes, 0, a.classCount() - 1, b.classCount() - 1);
    }
    return diff;
}

}  // namespace keelwise
