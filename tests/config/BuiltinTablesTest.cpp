/*
 * Checks the fixed tables: status texts by number, the fax gain steps, the group kind names, and
 * what InitTables writes. The first two tests only read. The last one plants a class count, a
 * class feature and a port before the call, so that a value written by InitTables can be told from
 * one it left alone.
 */
#include "config/BuiltinTables.h"

#include <gtest/gtest.h>

using namespace keelwise;

TEST(StatusMessages, KnownNumbersShowTheirTextOthersTheUnknownCode)
{
    struct Case {
        int n;
        QString text;
    };
    // Numbers 1, 5 and 28 are known but have no text, so they give an empty string. 29 lies just
    // past them, and 0 and -7 below; these give the unknown text with the number in it.
    const Case cases[] = {
        {1, QString()},
        {2, QStringLiteral("Weclome to KeelWISE, the programming interface of Helmcentral")},
        {3, QStringLiteral("Please enter a valid extension number")},
        {4, QStringLiteral("Please fill in all fields")},
        {5, QString()},
        {28, QString()},
        {29, QStringLiteral("UNKNOWN ERROR CODE : 29")},
        {0, QStringLiteral("UNKNOWN ERROR CODE : 0")},
        {-7, QStringLiteral("UNKNOWN ERROR CODE : -7")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(statusText(c.n), c.text) << c.n;
}

TEST(BuiltinTables, FaxGainStepsAndGroupKinds)
{
    const QStringList steps = faxGainTexts();
    ASSERT_EQ(steps.size(), 16);
    EXPECT_EQ(steps.first(), QStringLiteral("-22 dB"));
    // DefaultFaxGain is an index into the list, not a level: 16 even steps from -22 to -52 dB are
    // 2 dB apart, and 22 + 2 * 7 = 36.
    EXPECT_EQ(steps.at(DefaultFaxGain), QStringLiteral("-36 dB"));
    EXPECT_EQ(steps.last(), QStringLiteral("-52 dB"));
    EXPECT_EQ(groupKindNames(),
              (QStringList{QStringLiteral("<none>"), QStringLiteral("Hunt Group"), QStringLiteral("Multiple Call Forward")}));
}

TEST(InitTables, InstallsTheBuiltinClassesAndResetsThePort)
{
    Configuration config;
    config.LastClass = 12;
    // Switched on beforehand because a 0 afterwards could not show whether InitTables had skipped
    // this feature or cleared it.
    config.Classes[ClassCrew].Features[FeatureRecallAccess] = -1;
    ProgramSettings settings;
    settings.CommPortNumber = 2;
    settings.CommPortDevice = QStringLiteral("/dev/ttyUSB0");
    InitTables(config, settings);

    // The index of the last class, not a count: classes 0 to 6 are seven, with custom at 0.
    EXPECT_EQ(config.LastClass, 6);
    EXPECT_EQ(settings.CommPortNumber, 1);
    EXPECT_TRUE(settings.CommPortDevice.isEmpty());
    EXPECT_EQ(config.System.ExtDigits, 1);
    EXPECT_EQ(config.System.MinExtNo, 100);

    const QStringList names = {QStringLiteral("custom"),     QStringLiteral("Officer Class"),
                               QStringLiteral("Crew Class"), QStringLiteral("Night Bell"),
                               QStringLiteral("Emergency Phone"), QStringLiteral("Disabled"),
                               QStringLiteral("Captain Class")};
    for (int c = 0; c <= 6; ++c)
        EXPECT_EQ(config.Classes[std::size_t(c)].Name.text(), names.at(c));

    // Crew Class: features 0 and 6 on, the rest of 0..9 off; 10 keeps its value.
    const auto& crew = config.Classes[ClassCrew].Features;
    for (int f = 0; f <= 9; ++f)
        EXPECT_EQ(crew[std::size_t(f)], (f == 0 || f == 6) ? -1 : 0) << f;
    EXPECT_EQ(crew[FeatureRecallAccess], -1);

    // Disabled takes the extension out of service; custom has everything on.
    EXPECT_EQ(config.Classes[ClassDisabled].Features[FeatureExtensionEnabled], 0);
    for (int f = 0; f <= 9; ++f)
        EXPECT_EQ(config.Classes[ClassCustom].Features[std::size_t(f)], -1);
}
