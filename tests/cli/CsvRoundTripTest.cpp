// Every table of a configuration goes out to CSV with export and back with
// import, byte for byte: a new one from the template, and one obtained from
// the exchange (whose inactive PINs hold the code they read back as).
#include "file/ConfigFile.h"
#include "model/PinEntryRules.h"
#include "support/CliRunner.h"
#include "support/Fixtures.h"
#include "support/SimulatorProcess.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::CliRun;
using fixtures::runCli;
using fixtures::SimulatorProcess;

// These are the values given to --table. A table that is not listed here is not covered by the
// round trip.
const char* const Tables[] = {"extensions", "ties", "pas", "pins", "classes"};

using keelwise::fixtures::readAll;

// Each test gets its own folder with two sources: template.hcf straight from the new command, and
// obtained.hcf, which has been through the simulated exchange.
class CsvRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        const CliRun created = runCli({u"new"_s, u"--size"_s, u"24"_s, templatePath()});
        ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();

        // What the exchange then holds differs from the template.
        Configuration sent = fixtures::newConfiguration(3, 1);
        sent.Extensions[2].Name.setText(QStringLiteral("Galley"));
        sent.TieLines[1].Name.setText(QStringLiteral("Shore"));
        sent.PaLines[2].Name.setText(QStringLiteral("Deck"));
        sent.Pins[3].Name.setText(QStringLiteral("Chief"));
        // PIN 3 is the one switched on here. PIN 4 is left as the template has it, and a test
        // below relies on it being inactive.
        sent.Pins[3].Enabled = FlagOn;
        sent.Pins[3].PinCode = 2468;
        sent.Pins[3].Features = PinAccessEngineer | PinAccessTie;
        ASSERT_TRUE(WriteConfigurationFile(sent, path("sent.hcf")).ok());
        // One simulator serves both commands, because obtain reads back what program has just
        // stored in it. It is needed only during the set-up; the tests work on the files.
        SimulatorProcess simulator({});
        ASSERT_TRUE(simulator.ready());
        const CliRun program = runCli({u"program"_s, u"--port"_s, simulator.device(), path("sent.hcf")});
        ASSERT_EQ(program.exitCode, 0) << program.err.toStdString();
        const CliRun obtain = runCli({u"obtain"_s, u"--port"_s, simulator.device(), obtainedPath()});
        ASSERT_EQ(obtain.exitCode, 0) << obtain.err.toStdString();
    }
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QString templatePath() const { return path("template.hcf"); }
    QString obtainedPath() const { return path("obtained.hcf"); }

    QTemporaryDir dir;
};

TEST_F(CsvRoundTripTest, ExportThenImportChangesNoByteOfAnyTable)
{
    for (const QString& source : {templatePath(), obtainedPath()}) {
        const QByteArray before = readAll(source);
        // Two empty reads would compare equal and let the round trip pass without testing
        // anything.
        ASSERT_FALSE(before.isEmpty());
        for (const char* table : Tables) {
            const QString what = source + QStringLiteral(" ") + QLatin1String(table);
            const QString copy = path("copy.hcf");
            // QFile::copy does not overwrite, so the copy left by the previous table has to go
            // first. A fresh copy for each table also ties a difference to the table that caused
            // it.
            QFile::remove(copy);
            ASSERT_TRUE(QFile::copy(source, copy));
            const CliRun exported =
                runCli({u"export"_s, u"--table"_s, QLatin1String(table), u"-o"_s, path("table.csv"), copy});
            // A failed export stops the test, since the import would then read a missing CSV file
            // or the one from the previous table. A failed import does not, so the bytes are still
            // compared.
            ASSERT_EQ(exported.exitCode, 0) << what.toStdString() << ": " << exported.err.toStdString();
            const CliRun imported = runCli({u"import"_s, u"--table"_s, QLatin1String(table), copy, path("table.csv")});
            EXPECT_EQ(imported.exitCode, 0) << what.toStdString() << ": " << imported.err.toStdString();
            EXPECT_EQ(readAll(copy), before) << what.toStdString();
        }
    }
}

// The PINs of an obtained configuration, inactive ones included, go into a
// prepared configuration through a CSV file.
TEST_F(CsvRoundTripTest, ObtainedPinsGoIntoAnotherConfiguration)
{
    Configuration obtained;
    ASSERT_TRUE(ReadConfigurationFile(obtained, obtainedPath()).ok());
    // PIN 4 was sent inactive, so it comes back with the substitute code and not with the one from
    // the template.
    EXPECT_EQ(obtained.Pins[4].PinCode, ObtainedInactivePinCode);
    EXPECT_FALSE(isOn(obtained.Pins[4].Enabled));

    const CliRun exported = runCli({u"export"_s, u"--table"_s, u"pins"_s, u"-o"_s, path("pins.csv"), obtainedPath()});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    // The import changes template.hcf in place, which is why the result is read from that same
    // path below.
    const CliRun imported = runCli({u"import"_s, u"--table"_s, u"pins"_s, templatePath(), path("pins.csv")});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    Configuration prepared;
    ASSERT_TRUE(ReadConfigurationFile(prepared, templatePath()).ok());
    EXPECT_EQ(prepared.Pins, obtained.Pins);
    // Equal tables alone could both be wrong. The code 2468, set before the configuration was
    // sent, shows that the value survived program, obtain, export and import.
    EXPECT_EQ(prepared.Pins[3].PinCode, 2468);
}

}  // namespace
}  // namespace keelwise
