/*
 * Builds the configuration that the template generator writes, for either numbering.
 * templateConfiguration fills the tables with InitTables, sets numbering and slot count, and then
 * overwrites the extension, tie line, PA line and PIN records. The order matters: fillExtensions
 * reads the lowest number and the crew class from the configuration, and fillTieLines copies the
 * numbers that fillExtensions gave to the first two extensions.
 */
#include "TemplateContent.h"

#include "model/BuiltinTables.h"

namespace keelwise {
namespace {

void fillExtensions(Configuration& config)
{
    const int firstNumber = config.System.MinExtNo;  // 10 or 100
    const ClassOfServiceRecord& crew = config.Classes[ClassCrew];
    for (int k = 1; k <= Configuration::MaxExtensions; ++k) {
        ExtensionRecord& ext = config.Extensions[std::size_t(k)];
        ext = ExtensionRecord{};
        // Records count from 1, hence the -1: from 10, record 1 gets 10 and record 32 gets 41;
        // from 100 they get 100 and 131.
        ext.ExtNo = std::int16_t(firstNumber - 1 + k);
        ext.ClassOfService = ClassCrew;
        for (int f = 0; f < ExtensionFeatureCount; ++f)
            ext.Features[std::size_t(f)] = crew.Features[std::size_t(f)];
        ext.GroupType = GroupNone;
        ext.PinId = std::int16_t(k);
    }
}

// Every tie line rings the first two extensions and sends fax to the first,
// so that a new configuration of any size passes the check.
void fillTieLines(Configuration& config)
{
    for (int t = 1; t <= Configuration::MaxTieLines; ++t) {
        TieLineRecord& tie = config.TieLines[std::size_t(t)];
        // Starting from a fresh record drops whatever InitTables left, so fields not set below
        // hold the record's own defaults.
        tie = TieLineRecord{};
        tie.IncomingExt1 = config.Extensions[1].ExtNo;
        tie.IncomingExt2 = config.Extensions[2].ExtNo;
        tie.FaxExt = config.Extensions[1].ExtNo;
        tie.Features[TieFaxActive] = FlagOff;
        tie.Features[TieEnabled] = FlagOn;
        tie.DialType = DialDtmf;
        tie.GroupType = GroupNone;
        tie.FaxGain = DefaultFaxGain;
    }
}

void fillPaLines(Configuration& config)
{
    for (int p = 1; p <= Configuration::MaxPaLines; ++p) {
        PaLineRecord& pa = config.PaLines[std::size_t(p)];
        pa = PaLineRecord{};
        pa.Enabled = FlagOn;
    }
}

}  // namespace

Configuration templateConfiguration(int extDigits)
{
    Configuration config;
    ProgramSettings settings;
    InitTables(config, settings);
    config.setNumbering(extDigits);
    config.setSlotCount(Configuration::MaxSlots);  // all 32 extension records are stored
    config.System.ShipName.setText(QStringLiteral("UnNamed"));
    fillExtensions(config);
    fillTieLines(config);
    fillPaLines(config);
    for (int i = 1; i <= Configuration::PinCount; ++i)
        config.Pins[std::size_t(i)] = PinRecord{};  // blank, code 0, inactive
    return config;
}

}  // namespace keelwise
