/*
 * Reads the two template files with ReadConfigurationFile and checks the contents that a new
 * configuration starts from. The parameter is the numbering, 0 or 1, which picks the file and
 * shifts the expected extension numbers; the other expectations are the same for both. Records are
 * counted from 1: 32 extensions, 8 tie lines, 4 PA lines and 255 PINs.
 */
#include "file/ConfigFile.h"
#include "file/ProgramFolder.h"
#include "model/BuiltinTables.h"
#include "support/Fixtures.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace keelwise;

// The shipped templates, read as files.
class TemplateTest : public ::testing::TestWithParam<int> {};

TEST_P(TemplateTest, HoldsAFullSystemThatPassesForAnySize)
{
    const int digits = GetParam();
    Configuration config;
    ASSERT_TRUE(ReadConfigurationFile(config, templatePath(digits)).ok());
    EXPECT_EQ(QFile(templatePath(digits)).size(), 14698);
    EXPECT_EQ(config.System.SlotCount, 4);
    EXPECT_EQ(config.System.ExtDigits, digits);
    EXPECT_EQ(config.System.ShipName.text(), QStringLiteral("UnNamed"));
    EXPECT_EQ(config.LastClass, 6);
    EXPECT_EQ(config.Classes[ClassCaptain].Name.text(), QStringLiteral("Captain Class"));

    // Record k has the number first - 1 + k: with numbering 0 the records run from 10 to 41, with
    // numbering 1 from 100 to 131.
    const int first = digits == 0 ? 10 : 100;
    for (int k = 1; k <= 32; ++k) {
        const ExtensionRecord& ext = config.Extensions[std::size_t(k)];
        EXPECT_EQ(ext.ExtNo, first - 1 + k);
        EXPECT_TRUE(config.isValidExtNo(ext.ExtNo));
        EXPECT_EQ(ext.ClassOfService, ClassCrew);
        // An extension holds its own copy of the features, so naming the class is not enough: the
        // copy has to agree with it.
        for (int f = 0; f < ExtensionFeatureCount; ++f)
            EXPECT_EQ(ext.Features[std::size_t(f)], config.Classes[ClassCrew].Features[std::size_t(f)]);
        EXPECT_EQ(ext.PinId, k);
        EXPECT_EQ(ext.GroupType, GroupNone);
        for (std::int16_t member : ext.GroupMembers)
            EXPECT_EQ(member, 0);
    }
    for (int t = 1; t <= 8; ++t) {
        const TieLineRecord& tie = config.TieLines[std::size_t(t)];
        EXPECT_EQ(tie.IncomingExt1, first);
        EXPECT_EQ(tie.IncomingExt2, first + 1);
        EXPECT_EQ(tie.FaxExt, first);
        EXPECT_FALSE(isOn(tie.Features[TieFaxActive]));
    }
    for (int p = 1; p <= 4; ++p)
        EXPECT_TRUE(isOn(config.PaLines[std::size_t(p)].Enabled));
    // The extensions already refer to PINs 1 to 32 by number, yet the PINs themselves are off,
    // nameless and have code 0.
    for (int i = 1; i <= 255; ++i) {
        EXPECT_EQ(config.Pins[std::size_t(i)].PinCode, 0);
        EXPECT_FALSE(isOn(config.Pins[std::size_t(i)].Enabled));
        EXPECT_TRUE(config.Pins[std::size_t(i)].Name.text().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(BothNumberings, TemplateTest, ::testing::Values(0, 1));
