/*
 * Supplies the fixed name lists and fills a configuration with the built-in classes of service.
 * The lists of group kinds and features are built on the first call and then shared by reference,
 * while the fax-gain texts are computed anew on each call. InitTables writes the classes one by
 * one through applyBuiltinClass, then resets the port settings and the numbering.
 */
#include "model/BuiltinTables.h"

namespace keelwise {

const QStringList& groupKindNames()
{
    static const QStringList names = {QStringLiteral("<none>"), QStringLiteral("Hunt Group"),
                                      QStringLiteral("Multiple Call Forward")};
    return names;
}

QString faxGainText(int index)
{
    // Each step is 2 dB: index 0 gives "-22 dB", 7 gives "-36 dB" and 15 gives "-52 dB". The index
    // is not checked here.
    return QStringLiteral("-%1 dB").arg(22 + 2 * index);
}

QStringList faxGainTexts()
{
    QStringList texts;
    for (int i = 0; i < FaxGainStepCount; ++i)
        texts << faxGainText(i);
    return texts;
}

const std::array<QString, ExtensionFeatureCount>& extensionFeatureNames()
{
    static const std::array<QString, ExtensionFeatureCount> names = {
        QStringLiteral("Extension Enabled"), QStringLiteral("PA Access"),
        QStringLiteral("Tie Line Access"),   QStringLiteral("Receive Only"),
        QStringLiteral("Intrusion Allowed"), QStringLiteral("Rapid Ring"),
        QStringLiteral("Night Bell Access"), QStringLiteral("LD Dialling Dis."),
        QStringLiteral("MF Dialling Dis."),  QStringLiteral("Hash Enabled"),
        QStringLiteral("Recall Access"),
    };
    return names;
}

namespace {

// A row's position is its class index, so the rows must keep the order of BuiltinClass.
struct BuiltinClassRow {
    const char* name;
    std::array<bool, 10> features;  // flags 0..9
};

constexpr bool on = true;
constexpr bool off = false;

//                                      0    1    2    3    4    5    6    7    8    9
constexpr std::array<BuiltinClassRow, 7> BuiltinClasses = {{
    {"custom",          {on,  on,  on,  on,  on,  on,  on,  on,  on,  on}},
    {"Officer Class",   {on,  on,  on,  off, on,  off, on,  off, off, off}},
    {"Crew Class",      {on,  off, off, off, off, off, on,  off, off, off}},
    {"Night Bell",      {on,  off, off, on,  off, off, off, off, off, off}},
    {"Emergency Phone", {on,  off, off, on,  off, off, off, off, off, off}},
    {"Disabled",        {off, off, off, off, off, off, off, off, off, off}},
    {"Captain Class",   {on,  on,  on,  off, on,  on,  on,  off, off, off}},
}};

}  // namespace

void applyBuiltinClass(int index, ClassOfServiceRecord& cls)
{
    // at() throws std::out_of_range for an index outside 0..6; a negative one becomes a huge
    // size_t and throws too.
    const BuiltinClassRow& row = BuiltinClasses.at(std::size_t(index));
    cls.Name.setText(QString::fromLatin1(row.name));
    for (std::size_t f = 0; f < row.features.size(); ++f)
        cls.Features[f] = row.features[f] ? FlagOn : FlagOff;
}

void InitTables(Configuration& config, ProgramSettings& settings)
{
    config.LastClass = Configuration::BuiltinLastClass;
    // BuiltinLastClass is itself a class, hence <=; classes after it are left as they were.
    for (int i = 0; i <= Configuration::BuiltinLastClass; ++i)
        applyBuiltinClass(i, config.Classes[std::size_t(i)]);
    settings.CommPortNumber = 1;
    // The demo word survives the reset, so creating a configuration does not end the use of the
    // demo device.
    if (settings.CommPortDevice != DemoDeviceWord)
        settings.CommPortDevice.clear();
    config.setNumbering(1);
}

}  // namespace keelwise
