/*
 * Checks loading a file over a template, which supplies what the file does not hold.
 * templateChoiceForFile() finds the numbering the template must have, loadConfigurationFile()
 * brings both together, and its failedPath tells which of them could not be read.
 * applyObtainedConfiguration() is tested by itself for the extension limits and the change flag.
 */
#include "file/ConfigFile.h"
#include "file/LoadConfiguration.h"
#include "file/ProgramFolder.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace keelwise;

namespace {

class LoadConfigurationTest : public ::testing::TestWithParam<int> {
protected:
    QTemporaryDir dir;
};

// A file of one slot holds extensions 1..8; the others come from the
// template, which must be of the file's numbering.
TEST_P(LoadConfigurationTest, ReadsOverAFullTemplateOfTheFilesNumbering)
{
    const int digits = GetParam();
    Configuration written = fixtures::newConfiguration(1, digits);
    written.Extensions[1].Name.setText(QStringLiteral("Bridge"));
    const QString file = dir.filePath(QStringLiteral("one.hcf"));
    ASSERT_TRUE(WriteConfigurationFile(written, file).ok());

    EXPECT_EQ(templateChoiceForFile(file).extDigits, digits);
    // The full size is wanted even for a one-slot file, or extensions 9 to 32 would have no
    // source.
    EXPECT_EQ(templateChoiceForFile(file).slotCount, Configuration::MaxSlots);
    Configuration config;
    ProgramSettings settings;
    const LoadResult result = loadConfigurationFile(config, settings, file, programFolder());
    ASSERT_TRUE(result.ok()) << result.result.message.text.toStdString();
    // With one slot these bytes end at extension 8, so the later extensions are checked
    // separately.
    EXPECT_EQ(configurationBytes(config), configurationBytes(written));
    // Numbers run on from the first: extension 9 is 18 or 108, extension 32 is 41 or 131.
    const int first = digits == 0 ? 10 : 100;
    EXPECT_EQ(config.Extensions[9].ExtNo, first + 8);
    EXPECT_EQ(config.Extensions[32].ExtNo, first + 31);
    EXPECT_FALSE(config.DocumentChanged);
}

INSTANTIATE_TEST_SUITE_P(Numberings, LoadConfigurationTest, ::testing::Values(0, 1));

TEST(LoadConfiguration, FailuresNameWhatCouldNotBeReadAndChangeNothing)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("a.hcf"));
    ASSERT_TRUE(WriteConfigurationFile(fixtures::newConfiguration(1, 0), file).ok());
    const QString missing = dir.filePath(QStringLiteral("missing.hcf"));
    // Without a file there is no numbering to find, and the choice falls back to 1.
    EXPECT_EQ(templateChoiceForFile(missing).extDigits, 1);

    Configuration config = fixtures::newConfiguration(2, 1);
    const QByteArray before = configurationBytes(config);
    ProgramSettings settings;

    LoadResult result = loadConfigurationFile(config, settings, missing, programFolder());
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.failedPath, missing);

    QTemporaryDir noTemplates;
    result = loadConfigurationFile(config, settings, file, noTemplates.path());
    EXPECT_FALSE(result.ok());
    // The file has numbering 0, so that template is asked for, although the configuration in
    // memory uses 1.
    EXPECT_EQ(result.failedPath, templatePath(noTemplates.path(), 0));
    EXPECT_EQ(configurationBytes(config), before);
}

TEST(LoadConfiguration, AnObtainedConfigurationTakesTheLimitsOfItsNumbering)
{
    Configuration config = fixtures::newConfiguration(4, 1);
    config.DocumentChanged = false;
    // Set directly, so the limits still have to be brought into line by the call.
    config.System.ExtDigits = 0;
    applyObtainedConfiguration(config, false);
    EXPECT_EQ(config.System.MinExtNo, 10);
    EXPECT_EQ(config.System.MaxExtNo, 49);
    EXPECT_FALSE(config.DocumentChanged);
    // The second argument becomes the change flag, here on and before that off.
    applyObtainedConfiguration(config, true);
    EXPECT_TRUE(config.DocumentChanged);
}

}  // namespace
