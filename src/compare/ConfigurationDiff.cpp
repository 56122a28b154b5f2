#include "compare/ConfigurationDiff.h"

#include <algorithm>

namespace keelwise {
namespace {

// A record's fields as a flat list: every int16 (array elements one by
// one, "Features(4)") and every text with its stored bytes.
struct FlatField {
    QString name;
    QVariant shown;    // int, or the text without its padding
    QByteArray stored; // what is compared
};

class Flattener {
public:
    explicit Flattener(std::vector<FlatField>& out) : out_(out) {}

    void operator()(const char* name, std::int16_t value) { add(QString::fromLatin1(name), value); }
    template <std::size_t N>
    void operator()(const char* name, const std::array<std::int16_t, N>& values)
    {
        for (std::size_t i = 0; i < N; ++i)
            add(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i), values[i]);
    }
    template <std::size_t N>
    void operator()(const char* name, const FixedText<N>& text)
    {
        // The padding counts: two texts that show alike but are stored
        // apart still differ.
        out_.push_back({QString::fromLatin1(name), text.text(), text.raw()});
    }

private:
    void add(QString name, std::int16_t value)
    {
        out_.push_back({std::move(name), int(value), QByteArray::number(value)});
    }

    std::vector<FlatField>& out_;
};

template <ConfigRecord R>
std::vector<FlatField> flatten(const R& record)
{
    std::vector<FlatField> fields;
    forEachField(record, Flattener(fields));
    return fields;
}

template <ConfigRecord R>
std::vector<FieldDifference> recordDifferences(const R& a, const R& b)
{
    const std::vector<FlatField> fieldsA = flatten(a);
    const std::vector<FlatField> fieldsB = flatten(b);
    std::vector<FieldDifference> out;
    for (std::size_t i = 0; i < fieldsA.size(); ++i) {
        if (fieldsA[i].stored != fieldsB[i].stored)
            out.push_back({fieldsA[i].name, fieldsA[i].shown, fieldsB[i].shown});
    }
    return out;
}

class DiffBuilder {
public:
    explicit DiffBuilder(ConfigurationDiff& diff) : diff_(diff) {}

    template <ConfigRecord R>
    void record(RecordKind kind, int index, const R& a, const R& b)
    {
        ++diff_.recordsCompared;
        std::vector<FieldDifference> fields = recordDifferences(a, b);
        if (!fields.empty())
            diff_.records.push_back({kind, index, RecordDifference::Presence::Both, std::move(fields)});
    }

    // Records first..last of a table, where `a` uses up to countA and `b`
    // up to countB.
    template <ConfigRecord R, std::size_t N>
    void table(RecordKind kind, const std::array<R, N>& a, const std::array<R, N>& b, int first, int countA,
               int countB)
    {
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
    return {};
}

ConfigurationDiff compareConfigurations(const Configuration& a, const Configuration& b, const CompareScope& scope)
{
    ConfigurationDiff diff;
    DiffBuilder builder(diff);
    if (scope.system)
        builder.record(RecordKind::System, 0, a.System, b.System);
    const bool all = scope.allLineRecords;
    if (scope.extensions) {
        builder.table(RecordKind::Extension, a.Extensions, b.Extensions, 1,
                      all ? Configuration::MaxExtensions : a.extensionCount(),
                      all ? Configuration::MaxExtensions : b.extensionCount());
    }
    if (scope.tieLines) {
        builder.table(RecordKind::TieLine, a.TieLines, b.TieLines, 1,
                      all ? Configuration::MaxTieLines : a.tieLineCount(),
                      all ? Configuration::MaxTieLines : b.tieLineCount());
    }
    if (scope.paLines) {
        builder.table(RecordKind::PaLine, a.PaLines, b.PaLines, 1, all ? Configuration::MaxPaLines : a.paLineCount(),
                      all ? Configuration::MaxPaLines : b.paLineCount());
    }
    if (scope.pins)
        builder.table(RecordKind::Pin, a.Pins, b.Pins, 1, Configuration::PinCount, Configuration::PinCount);
    if (scope.classes) {
        // LastClass is the class table's own count; a different count shows
        // as classes present on one side only.
        builder.table(RecordKind::Class, a.Classes, b.Classes, 0, a.classCount() - 1, b.classCount() - 1);
    }
    return diff;
}

}  // namespace keelwise
