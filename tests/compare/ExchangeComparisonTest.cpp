// keelwise-cli verify and diff against helmcentral-sim: what counts as a
// difference between a file and the exchange, and between a file and what
// an obtain of it gives.
#include "check/ProgrammingCheck.h"
#include "file/ConfigFile.h"
#include "link/simulator/SimulatorMemory.h"
#include "support/CliRunner.h"
#include "support/Fixtures.h"
#include "support/SimulatorProcess.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::CliRun;
using fixtures::runCli;
using fixtures::SimulatorProcess;

class ExchangeComparisonTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    QString save(const Configuration& config, const char* name) const
    {
        const QString file = path(name);
        EXPECT_TRUE(WriteConfigurationFile(config, file).ok());
        return file;
    }

    QTemporaryDir dir;
};

// The exchange returns every tie line's fax gain; one changed in its memory
// is a difference, named by tie line and field.
TEST_F(ExchangeComparisonTest, AFaxGainChangedInTheExchangeIsADifference)
{
    Configuration config = fixtures::newConfiguration(4, 1);
    config.TieLines[3].FaxGain = 5;
    const QString file = save(config, "ship.hcf");

    SimulatorMemory memory = SimulatorMemory::fromConfiguration(config);
    constexpr int TieLineSection = 2;
    constexpr int FaxGainByte = 47;
    ASSERT_TRUE(memory.write(TieLineSection, 2 * 64 + FaxGainByte, QByteArray(1, char(12))));  // tie line 3
    ASSERT_EQ(memory.save(path("memory.txt")), QString());
    SimulatorProcess simulator({u"--memory"_s, path("memory.txt")});
    ASSERT_TRUE(simulator.ready());

    const CliRun verify = runCli({u"verify"_s, u"--port"_s, simulator.device(), file});
    EXPECT_EQ(verify.exitCode, 4) << verify.err.toStdString();
    EXPECT_EQ(verify.out.toStdString(), "tie line 3\n  Fax Gain: file 5, exchange 12\n");
    EXPECT_TRUE(verify.err.contains(file + QStringLiteral(": the exchange differs from the file in 1 of 300 records")))
        << verify.err.toStdString();

    const CliRun diff = runCli({u"diff"_s, file, u"--port"_s, simulator.device()});
    EXPECT_EQ(diff.exitCode, 1) << diff.err.toStdString();
    EXPECT_EQ(diff.out.toStdString(),
              QStringLiteral("tie line 3\n  Fax Gain: %1 5, %2 12\n").arg(file, simulator.device()).toStdString());

    // The obtain itself still leaves the gain of the configuration it
    // obtains into.
    const CliRun obtain = runCli({u"obtain"_s, u"--base"_s, file, u"--port"_s, simulator.device(), path("back.hcf")});
    ASSERT_EQ(obtain.exitCode, 0) << obtain.err.toStdString();
    Configuration back;
    ASSERT_TRUE(ReadConfigurationFile(back, path("back.hcf")).ok());
    EXPECT_EQ(back.TieLines[3].FaxGain, 5);
}

// A 16-extension file: the check before programming renumbers position
// 21, which the file does not hold, because an extension in service took
// its number. After program, verify and diff --port agree that the
// exchange holds the file.
TEST_F(ExchangeComparisonTest, RecordsTheFileDoesNotHoldAreNoDifferences)
{
    Configuration config = fixtures::newConfiguration(2, 0);
    ASSERT_EQ(config.Extensions[21].ExtNo, 30);
    config.Extensions[3].ExtNo = 30;
    const QString file = save(config, "two.hcf");
    Configuration corrected = config;
    checkBeforeProgramming(corrected);
    ASSERT_NE(corrected.Extensions[21].ExtNo, 30);  // what program sends there

    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    const CliRun program = runCli({u"program"_s, u"--port"_s, simulator.device(), file});
    ASSERT_EQ(program.exitCode, 0) << program.err.toStdString() << program.out.toStdString();
    // The system, 16 extensions, 4 tie lines, 2 PA lines, 255 PINs.
    EXPECT_EQ(program.out.toStdString(), "Exchange verified: 278 records match\n");

    const CliRun verify = runCli({u"verify"_s, u"--port"_s, simulator.device(), file});
    EXPECT_EQ(verify.exitCode, 0) << verify.out.toStdString();
    EXPECT_EQ(verify.out.toStdString(), "Exchange verified: 278 records match\n");
    const CliRun diff = runCli({u"diff"_s, file, u"--port"_s, simulator.device()});
    EXPECT_EQ(diff.exitCode, 0) << diff.out.toStdString();
    EXPECT_EQ(diff.out.toStdString(), "");
}

// Program a file, obtain it back: the exchange returns flags as 1, access
// digits as their bit values and inactive PINs with the code 12221, yet
// the two files mean the same.
TEST_F(ExchangeComparisonTest, AnObtainedCopyMeansTheSameAsTheFileProgrammed)
{
    Configuration config = fixtures::newConfiguration(4, 1);
    config.Extensions[2].Name.setText(QStringLiteral("Galley"));
    config.Extensions[2].PickUpEnabled = FlagOn;
    config.Extensions[2].PickUpMembers[1] = config.Extensions[5].ExtNo;
    config.TieLines[1].AccessDigits[3] = FlagOn;
    config.PaLines[2].AccessDigits[4] = FlagOn;
    config.Pins[3].PinCode = 2468;
    config.Pins[3].Enabled = FlagOn;
    config.Pins[4].PinCode = 1357;  // inactive: goes out without its code
    const QString file = save(config, "ship.hcf");

    SimulatorProcess simulator({});
    ASSERT_TRUE(simulator.ready());
    const CliRun program = runCli({u"program"_s, u"--port"_s, simulator.device(), file});
    ASSERT_EQ(program.exitCode, 0) << program.err.toStdString() << program.out.toStdString();
    const CliRun obtain = runCli({u"obtain"_s, u"--base"_s, file, u"--port"_s, simulator.device(), path("back.hcf")});
    ASSERT_EQ(obtain.exitCode, 0) << obtain.err.toStdString();
    Configuration back;
    ASSERT_TRUE(ReadConfigurationFile(back, path("back.hcf")).ok());
    ASSERT_EQ(back.Extensions[2].Features[FeatureExtensionEnabled], 1);  // stored apart ...
    ASSERT_EQ(back.TieLines[1].AccessDigits[3], 8);
    ASSERT_EQ(back.Pins[4].PinCode, 12221);

    const CliRun diff = runCli({u"diff"_s, file, path("back.hcf")});
    EXPECT_EQ(diff.exitCode, 0) << diff.out.toStdString();  // ... meant alike
    EXPECT_EQ(diff.out.toStdString(), "");

    // A real difference still shows, named as the windows name it.
    back.Extensions[2].Features[FeatureExtensionEnabled] = FlagOff;
    back.Pins[3].Enabled = FlagOff;
    save(back, "back.hcf");
    const CliRun changed = runCli({u"diff"_s, file, path("back.hcf")});
    EXPECT_EQ(changed.exitCode, 1);
    EXPECT_EQ(changed.out.toStdString(), QStringLiteral("extension 2\n"
                                          "  Extension Enabled: %1 on, %2 off\n"
                                          "PIN ID 3\n"
                                          "  PIN: %1 2468, %2 inactive\n"
                                          "  Active: %1 on, %2 off\n")
                                             .arg(file, path("back.hcf"))
                                             .toStdString());
}

}  // namespace
}  // namespace keelwise
