/*
 * Runs the new and show commands as a separate program and checks the files and text they produce.
 * What new writes is compared with a configuration built directly by the fixtures. For show the
 * direction is reversed: a test changes a few records, saves them, and looks for the same values
 * in the JSON or plain output. The refusal tests also check that existing files keep their content
 * and that show prints nothing on standard output for a file it cannot accept.
 */
#include "file/ConfigFile.h"
#include "support/CliRunner.h"
#include "support/Fixtures.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

using namespace keelwise;
using fixtures::runCli;

namespace {

// The folder is removed with the fixture, so a test may overwrite or leave behind files without
// affecting another.
class NewShowCommandTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// Output that is not valid JSON gives an empty object here. Lookups in it return empty or zero
// values, so the size checks of the caller then fail.
QJsonObject showJson(const QString& file)
{
    const fixtures::CliRun run = runCli({QStringLiteral("show"), QStringLiteral("--json"), file});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    return QJsonDocument::fromJson(run.out.toUtf8()).object();
}

}  // namespace

TEST_F(NewShowCommandTest, NewBuildsWhatTheNewCommandBuilds)
{
    struct Case {
        const char* size;
        const char* digits;
        int slotCount, extDigits;
    };
    // The size counts extensions, eight to a slot: 8 gives one slot and 24 gives three. Two digits
    // are stored as 0 and three digits as 1.
    for (const Case c : {Case{"8", "2", 1, 0}, Case{"24", "3", 3, 1}}) {
        // Size and digits are part of the name, because new refuses to write over a file left by
        // the previous case.
        const QString file = path(QStringLiteral("new-%1-%2.hcf").arg(QLatin1String(c.size), QLatin1String(c.digits)));
        const fixtures::CliRun run = runCli({QStringLiteral("new"), QStringLiteral("--size"), QLatin1String(c.size),
                                             QStringLiteral("--digits"), QLatin1String(c.digits), file});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

        Configuration expected = fixtures::newConfiguration(c.slotCount, c.extDigits);
        Configuration read;
        ASSERT_TRUE(ReadConfigurationFile(read, file).ok());
        // Both sides are turned into file bytes, so a difference in any stored field shows up, not
        // only in those picked out by name.
        EXPECT_EQ(configurationBytes(read), configurationBytes(expected));
        EXPECT_EQ(read.System.SlotCount, c.slotCount);
    }
}

TEST_F(NewShowCommandTest, NewRefusesBadChoicesAndKeepsExistingFiles)
{
    const QString existing = path(QStringLiteral("existing.hcf"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file is closed at the end of this block, which puts the text on disk before the
        // program looks at it.
        file.write("precious");
    }
    struct Case {
        QStringList arguments;
        const char* says;
    };
    // Each text is a fragment that the error must contain, enough to tell that the run was refused
    // for the intended reason and not for another one.
    const Case cases[] = {
        {{QStringLiteral("new"), QStringLiteral("--size"), QStringLiteral("12"), path(QStringLiteral("a.hcf"))}, "--size"},
        {{QStringLiteral("new"), QStringLiteral("--digits"), QStringLiteral("4"), path(QStringLiteral("a.hcf"))}, "--digits"},
        {{QStringLiteral("new")}, "OUTPUT"},
        {{QStringLiteral("new"), existing}, "already exists"},
        {{QStringLiteral("new"), QStringLiteral("--bogus"), path(QStringLiteral("a.hcf"))}, "bogus"},
        {{QStringLiteral("frobnicate")}, "unknown command"},
    };
    for (const Case& c : cases) {
        const fixtures::CliRun run = runCli(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << run.err.toStdString();
    }
    // Three of the refused runs named a.hcf as output. None may have created it, not even as an
    // empty file.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("a.hcf"))));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("precious"));

    // This comes last because it replaces the content that the lines above still need. The size is
    // exactly that of a configuration file, so the 8 old bytes were replaced and not added to.
    EXPECT_EQ(runCli({QStringLiteral("new"), QStringLiteral("--force"), existing}).exitCode, 0);
    EXPECT_EQ(QFile(existing).size(), 14698);
}

TEST_F(NewShowCommandTest, ShowJsonUsesTheFieldNamesAndTheUsedRecords)
{
    // Two slots hold 16 extensions, so record 16 is the last one in use, just as 255 is the last
    // PIN. Changing the last records shows that the output does not stop one short.
    Configuration config = fixtures::newConfiguration(2, 0);
    config.System.ShipName.setText(QStringLiteral("Polar Star"));
    config.Extensions[16].Name.setText(QStringLiteral("Galley"));
    config.Extensions[16].GroupMembers[1] = 11;
    config.Pins[255].PinCode = 4321;
    const QString file = path(QStringLiteral("show.hcf"));
    ASSERT_TRUE(WriteConfigurationFile(config, file).ok());

    const QJsonObject json = showJson(file);
    const QJsonObject system = json.value(QStringLiteral("System")).toObject();
    EXPECT_EQ(system.value(QStringLiteral("ShipName")).toString(), QStringLiteral("Polar Star"));
    EXPECT_EQ(system.value(QStringLiteral("SlotCount")).toInt(), 2);
    EXPECT_EQ(system.value(QStringLiteral("MaxExtNo")).toInt(), 49);

    const QJsonArray extensions = json.value(QStringLiteral("Extensions")).toArray();
    ASSERT_EQ(extensions.size(), 16);
    const QJsonObject last = extensions.last().toObject();
    EXPECT_EQ(last.value(QStringLiteral("EquipmentNo")).toInt(), 16);
    EXPECT_EQ(last.value(QStringLiteral("Name")).toString(), QStringLiteral("Galley"));
    // Two-digit numbering starts at 10 with extension 1, so extension 16 has 10 + 15 = 25.
    EXPECT_EQ(last.value(QStringLiteral("ExtNo")).toInt(), 25);
    EXPECT_EQ(last.value(QStringLiteral("Features")).toArray().size(), 17);
    // Extensions are listed from record 1, but GroupMembers keeps its index: the member stored at
    // 1 is found at 1.
    EXPECT_EQ(last.value(QStringLiteral("GroupMembers")).toArray().at(1).toInt(), 11);
    EXPECT_EQ(json.value(QStringLiteral("TieLines")).toArray().size(), 4);
    EXPECT_EQ(json.value(QStringLiteral("TieLines")).toArray().at(0).toObject().value(QStringLiteral("AccessDigits")).toArray().size(), 9);
    EXPECT_EQ(json.value(QStringLiteral("PaLines")).toArray().size(), 2);

    const QJsonArray pins = json.value(QStringLiteral("Pins")).toArray();
    ASSERT_EQ(pins.size(), 255);
    EXPECT_EQ(pins.last().toObject().value(QStringLiteral("PinId")).toInt(), 255);
    EXPECT_EQ(pins.last().toObject().value(QStringLiteral("PinCode")).toInt(), 4321);
    // Classes run from 0 to LastClass, which makes 7 entries for a last class of 6. A class number
    // is therefore also its position in the array.
    EXPECT_EQ(json.value(QStringLiteral("LastClass")).toInt(), 6);
    EXPECT_EQ(json.value(QStringLiteral("Classes")).toArray().size(), 7);
    EXPECT_EQ(json.value(QStringLiteral("Classes")).toArray().at(2).toObject().value(QStringLiteral("Name")).toString(),
              QStringLiteral("Crew Class"));
}

TEST_F(NewShowCommandTest, ShowPrintsTheConfigurationReadably)
{
    Configuration config = fixtures::newConfiguration(1, 1);
    // Three-digit numbering starts at 100, so extension 3 is printed with number 102.
    config.Extensions[3].Name.setText(QStringLiteral("Bridge"));
    config.Pins[7].Name.setText(QStringLiteral("Captain"));
    config.Pins[7].PinCode = 1234;
    // A stored value of -1 must be shown as active.
    config.Pins[7].Enabled = -1;
    const QString file = path(QStringLiteral("text.hcf"));
    ASSERT_TRUE(WriteConfigurationFile(config, file).ok());

    const fixtures::CliRun run = runCli({QStringLiteral("show"), file});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList wanted = {QStringLiteral("Ship name:  UnNamed"), QStringLiteral("8 extensions"),
                                QStringLiteral("ExtNo 102  \"Bridge\""), QStringLiteral("Tie lines"),
                                QStringLiteral("\"Captain\"  active  PIN 1234"), QStringLiteral("Captain Class")};
    // Each search starts where the previous text was found, which checks the order of the sections
    // as well as their presence. A text that is not found gives -1, and the maximum then keeps the
    // old position so that the remaining texts are still looked for.
    qsizetype at = 0;
    for (const QString& text : wanted) {
        const qsizetype found = run.out.indexOf(text, at);
        EXPECT_GE(found, 0) << text.toStdString() << " not found in order";
        at = std::max(at, found);
    }
    // Number 108 would belong to extension 9, one beyond the eight of a single slot.
    EXPECT_FALSE(run.out.contains(QStringLiteral("ExtNo 108  \"\"  class Crew Class  PIN ID 9")));  // only used records
}

TEST_F(NewShowCommandTest, ShowRefusesFilesThatAreNotConfigurations)
{
    const QString file = path(QStringLiteral("notes.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Shopping list\n");
    }
    fixtures::CliRun run = runCli({QStringLiteral("show"), file});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("It is not a keelWISE file"))) << run.err.toStdString();
    // The refusal must come before any output, so that a reader of standard output never gets part
    // of a listing.
    EXPECT_TRUE(run.out.isEmpty());

    // The error must name the file, so that the user can see which path was wrong.
    run = runCli({QStringLiteral("show"), path(QStringLiteral("missing.hcf"))});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("missing.hcf")));
}
