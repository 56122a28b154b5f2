/*
 * Checks buildNewConfiguration in both outcomes: with the program folder given, for slot counts 1
 * to 4 and both numberings, and with a folder that does not exist, where the call reports an error
 * and still leaves a filled configuration of the chosen size.
 */
#include "file/NewConfiguration.h"
#include "file/ProgramFolder.h"
#include "model/BuiltinTables.h"

#include <gtest/gtest.h>

using namespace keelwise;

TEST(NewConfiguration, TakesTheTemplateButTheChosenSize)
{
    for (int slotCount = 1; slotCount <= 4; ++slotCount) {
        for (int digits : {0, 1}) {
            Configuration config;
            ProgramSettings settings;
            // A value other than 1, so that the last check in the loop shows that the build itself
            // sets the port number back to 1.
            settings.CommPortNumber = 3;
            ASSERT_TRUE(buildNewConfiguration(config, settings, slotCount, digits, programFolder()).ok());
            EXPECT_EQ(config.System.SlotCount, slotCount);
            EXPECT_EQ(config.System.ExtDigits, digits);
            EXPECT_EQ(config.System.MinExtNo, digits == 0 ? 10 : 100);
            EXPECT_TRUE(config.DocumentChanged);
            EXPECT_EQ(settings.CommPortNumber, 1);
        }
    }
}

TEST(NewConfiguration, AMissingTemplateLeavesTheBuiltinTablesAndTheChosenSize)
{
    Configuration config;
    ProgramSettings settings;
    const FileResult result = buildNewConfiguration(config, settings, 2, 0, QStringLiteral("/nonexistent-folder"));
    EXPECT_EQ(result.status, FileResult::Status::IoError);
    EXPECT_EQ(config.System.SlotCount, 2);
    EXPECT_EQ(config.System.ShipName.text(), QStringLiteral("UnNamed"));
    EXPECT_EQ(config.LastClass, 6);
    EXPECT_EQ(config.Classes[ClassNightBell].Name.text(), QStringLiteral("Night Bell"));
    EXPECT_TRUE(config.DocumentChanged);
}
