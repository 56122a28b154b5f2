#include "model/BuiltinTables.h"

#include <gtest/gtest.h>

using namespace keelwise;

// The fax-gain list runs from -22 dB down to -52 dB in 2 dB steps, with
// -36 dB chosen for a new line; the group kinds stand at the index that is
// stored as the record's GroupType.
TEST(BuiltinTables, FaxGainStepsAndGroupKinds)
{
    const QStringList steps = faxGainTexts();
    ASSERT_EQ(steps.size(), 16);
    for (int k = 0; k < steps.size(); ++k) {
        const QString step = steps.at(k);
        ASSERT_TRUE(step.startsWith(QLatin1Char('-')) && step.endsWith(QStringLiteral(" dB"))) << k;
        EXPECT_EQ(step.mid(1, step.size() - 4).toInt(), 22 + 2 * k) << step.toStdString();
        EXPECT_EQ(faxGainText(k), step);
    }
    EXPECT_EQ(steps.first(), QStringLiteral("-22 dB"));
    EXPECT_EQ(steps.at(DefaultFaxGain), QStringLiteral("-36 dB"));
    EXPECT_EQ(steps.last(), QStringLiteral("-52 dB"));

    const QStringList kinds = groupKindNames();
    ASSERT_EQ(kinds.size(), 3);
    EXPECT_EQ(kinds.at(GroupNone), QStringLiteral("<none>"));
    EXPECT_EQ(kinds.at(GroupHunt), QStringLiteral("Hunt Group"));
    EXPECT_EQ(kinds.at(GroupMultipleCallForward), QStringLiteral("Multiple Call Forward"));
}

// Every built-in class as the exchange's class table sets it: the name and
// features 0..9 (1 on, 0 off); feature 10 keeps what it held.
TEST(InitTables, InstallsTheBuiltinClassesAndResetsThePort)
{
    Configuration config;
    config.LastClass = 12;
    config.Classes[ClassCrew].Features[FeatureRecallAccess] = -1;
    ProgramSettings settings;
    settings.CommPortNumber = 2;
    settings.CommPortDevice = QStringLiteral("/dev/ttyUSB0");
    InitTables(config, settings);

    EXPECT_EQ(config.LastClass, 6);
    EXPECT_EQ(settings.CommPortNumber, 1);
    EXPECT_TRUE(settings.CommPortDevice.isEmpty());
    EXPECT_EQ(config.System.ExtDigits, 1);
    EXPECT_EQ(config.System.MinExtNo, 100);

    // The demo exchange stays chosen; the port number goes back all the same.
    settings.CommPortNumber = 3;
    settings.CommPortDevice = DemoDeviceWord;
    InitTables(config, settings);
    EXPECT_EQ(settings.CommPortNumber, 1);
    EXPECT_EQ(settings.CommPortDevice, DemoDeviceWord);

    const struct {
        int index;
        const char* name;
        const char* features;  // 0..9
    } classes[] = {
        {ClassCustom, "custom", "1111111111"},
        {ClassOfficer, "Officer Class", "1110101000"},
        {ClassCrew, "Crew Class", "1000001000"},
        {ClassNightBell, "Night Bell", "1001000000"},
        {ClassEmergencyPhone, "Emergency Phone", "1001000000"},
        {ClassDisabled, "Disabled", "0000000000"},
        {ClassCaptain, "Captain Class", "1110111000"},
    };
    for (const auto& c : classes) {
        const ClassOfServiceRecord& cls = config.Classes[std::size_t(c.index)];
        EXPECT_EQ(cls.Name.text(), QLatin1String(c.name)) << c.index;
        for (int f = 0; f <= 9; ++f)
            EXPECT_EQ(cls.Features[std::size_t(f)], c.features[f] == '1' ? -1 : 0) << c.name << " " << f;
    }
    EXPECT_EQ(config.Classes[ClassCrew].Features[FeatureRecallAccess], -1);
}
