/*
 * Builds a JSON object from a configuration without naming single record fields. Each record is
 * walked by forEachField, which hands every field's name and value to a visitor, and the visitor's
 * overloads choose the JSON form by type. Tables become arrays of such objects, limited to the
 * range the caller gives.
 */
#include "file/ConfigurationJson.h"

#include <QJsonArray>

namespace keelwise {
namespace {

// Holds only a reference, so the temporary passed to forEachField fills the caller's object, which
// must outlive it. A field of a type without an overload here does not compile.
class JsonFields {
public:
    explicit JsonFields(QJsonObject& object) : object_(object) {}

    void operator()(const char* name, std::int16_t value) { object_.insert(QLatin1String(name), value); }
    template <std::size_t N>
    void operator()(const char* name, const std::array<std::int16_t, N>& values)
    {
        QJsonArray array;
        for (std::int16_t v : values)
            array.append(v);
        object_.insert(QLatin1String(name), array);
    }
    template <std::size_t N>
    void operator()(const char* name, const FixedText<N>& text)
    {
        object_.insert(QLatin1String(name), text.text());
    }

private:
    QJsonObject& object_;
};

// With a null indexName the object holds the record's fields alone.
template <ConfigRecord R>
QJsonObject recordToJson(const R& record, const char* indexName = nullptr, int index = 0)
{
    QJsonObject object;
    if (indexName)
        object.insert(QLatin1String(indexName), index);
    forEachField(record, JsonFields(object));
    return object;
}

template <ConfigRecord R, std::size_t N>
QJsonArray tableToJson(const std::array<R, N>& table, int first, int last, const char* indexName)
{
    QJsonArray array;
    // The index written is the table's own, so entries counted from 1 keep their number: the first
    // extension gets EquipmentNo 1 although it is element 0 of the array.
    for (int i = first; i <= last; ++i)
        array.append(recordToJson(table[std::size_t(i)], indexName, i));
    return array;
}

}  // namespace

QJsonObject configurationToJson(const Configuration& config)
{
    QJsonObject json;
    json.insert(QLatin1String("System"), recordToJson(config.System));
    json.insert(QLatin1String("Extensions"), tableToJson(config.Extensions, 1, config.extensionCount(), "EquipmentNo"));
    json.insert(QLatin1String("TieLines"), tableToJson(config.TieLines, 1, config.tieLineCount(), "EquipmentNo"));
    json.insert(QLatin1String("PaLines"), tableToJson(config.PaLines, 1, config.paLineCount(), "EquipmentNo"));
    json.insert(QLatin1String("Pins"), tableToJson(config.Pins, 1, Configuration::PinCount, "PinId"));
    json.insert(QLatin1String("LastClass"), config.LastClass);
    // Classes start at 0, so the position in the array already is the class index and no key is
    // added.
    json.insert(QLatin1String("Classes"), tableToJson(config.Classes, 0, config.classCount() - 1, nullptr));
    return json;
}

}  // namespace keelwise
