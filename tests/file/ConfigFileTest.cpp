/*
 * Checks how a configuration is written to a file and read back, and how bad input and failed
 * writes are turned down. distinctiveConfiguration() supplies records unlike those of a new
 * configuration, and the tests look at the written bytes or read them into a configuration that
 * already holds other values. expectSameStoredContent() then compares the part a file covers,
 * while sameEverywhere() takes in the whole tables to show that a refused read changed nothing.
 * The slot count and LastClass decide how far the stored part reaches.
 */
#include "file/ConfigFile.h"
#include "file/RecordCodec.h"
#include "model/BuiltinTables.h"
#include "support/Fixtures.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace keelwise;

namespace {

using fixtures::readAll;
using fixtures::writeAll;

// A configuration whose every stored part differs from a new one.
Configuration distinctiveConfiguration(int slotCount, int lastClass)
{
    Configuration config = fixtures::newConfiguration(4, 1);
    config.setSlotCount(slotCount);
    config.System.LoggingFlags = 6;
    config.System.PinIdFlags = 2;
    config.System.ShipName.setText(QStringLiteral("MS Sk\u00e5ne"));
    config.System.ShipNotes.setText(QStringLiteral("Dry dock \u20ac"));
    // All 32 extensions get values whatever slotCount is; those beyond eight per slot do not reach
    // the file.
    for (int k = 1; k <= 32; ++k) {
        config.Extensions[std::size_t(k)].ExtNo = std::int16_t(200 + k);
        config.Extensions[std::size_t(k)].Name.setText(QStringLiteral("Cabin %1").arg(k));
        // Negative values show whether the sign survives the two bytes of an int16.
        config.Extensions[std::size_t(k)].ExchangeData2 = std::int16_t(-k);
    }
    config.TieLines[1].TieData3 = 77;
    config.TieLines[2].Name.setText(QStringLiteral("Harbour"));
    config.PaLines[1].AccessDigits[4] = 1;
    // PIN 255 is the last one stored, so a loop that ends one short is noticed.
    config.Pins[255].PinCode = 9999;
    config.Pins[255].Name.setText(QStringLiteral("Chief Engineer"));
    config.Pins[1].Enabled = -1;
    ClassOfServiceRecord extra;
    extra.Name.setText(QStringLiteral("Galley"));
    extra.Features[10] = -1;
    // LastClass is an index and class 0 counts too, so 6 means seven classes. The loop can only
    // raise it: a lastClass below that of a new configuration has no effect.
    while (config.LastClass < lastClass)
        config.appendClass(extra);
    return config;
}

void expectSameStoredContent(const Configuration& a, const Configuration& b)
{
    // The limits of the loops below come from a, so a wrong slot count has to show here; shorter
    // loops might find no difference.
    EXPECT_EQ(a.System, b.System);
    for (int k = 1; k <= a.extensionCount(); ++k)
        EXPECT_EQ(a.Extensions[std::size_t(k)], b.Extensions[std::size_t(k)]) << "extension " << k;
    for (int t = 1; t <= a.tieLineCount(); ++t)
        EXPECT_EQ(a.TieLines[std::size_t(t)], b.TieLines[std::size_t(t)]) << "tie line " << t;
    for (int p = 1; p <= a.paLineCount(); ++p)
        EXPECT_EQ(a.PaLines[std::size_t(p)], b.PaLines[std::size_t(p)]) << "PA line " << p;
    for (int i = 1; i <= 255; ++i)
        EXPECT_EQ(a.Pins[std::size_t(i)], b.Pins[std::size_t(i)]) << "PIN " << i;
    EXPECT_EQ(a.LastClass, b.LastClass);
    for (int c = 0; c <= a.LastClass; ++c)
        EXPECT_EQ(a.Classes[std::size_t(c)], b.Classes[std::size_t(c)]) << "class " << c;
}

// Compares every table element, used or not.
bool sameEverywhere(const Configuration& a, const Configuration& b)
{
    // DocumentChanged is compared as well, since a refused read must not touch it either.
    return a.System == b.System && a.Extensions == b.Extensions && a.TieLines == b.TieLines &&
        a.PaLines == b.PaLines && a.Pins == b.Pins && a.Classes == b.Classes && a.LastClass == b.LastClass &&
        a.DocumentChanged == b.DocumentChanged;
}

class ConfigFileTest : public ::testing::Test {
protected:
    // googletest makes a new fixture for each test, so the file names used in one test cannot meet
    // those of another.
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(ConfigFileTest, FileLengthFollowsSlotCountAndLastClass)
{
    struct Case {
        int slotCount, lastClass, length;
    };
    // The length is 10040 bytes plus 1098 per slot and 38 per class, class 0 included. One slot
    // and LastClass 6 give 10040 + 1098 + 7 * 38 = 11404; the last case has 27 classes and gives
    // 14360.
    for (const Case c : {Case{1, 6, 11404}, Case{4, 6, 14698}, Case{2, 8, 12578}, Case{3, 26, 10040 + 3294 + 38 * 27}}) {
        const Configuration config = distinctiveConfiguration(c.slotCount, c.lastClass);
        ASSERT_TRUE(WriteConfigurationFile(config, path(QStringLiteral("size.hcf"))).ok());
        EXPECT_EQ(readAll(path(QStringLiteral("size.hcf"))).size(), c.length) << c.slotCount << "/" << c.lastClass;
        // The layout's own formula must agree with the bytes written, so neither can change alone.
        EXPECT_EQ(ConfigFileLayout::fileSize(c.slotCount, c.lastClass), c.length);
    }
}

TEST_F(ConfigFileTest, HeaderIsSignatureAndVersion)
{
    ASSERT_TRUE(WriteConfigurationFile(fixtures::newConfiguration(1, 0), path(QStringLiteral("h.hcf"))).ok());
    // The literal is in two pieces because a hex escape swallows the hex digits that follow, here
    // the 1 of the version. Eight letters, a mark, six characters of version with a blank at the
    // end and a second mark make the 16 bytes.
    EXPECT_EQ(readAll(path(QStringLiteral("h.hcf"))).left(16), QByteArray("Keelwise\x1a" "1.0.1 \x1a"));
}

TEST_F(ConfigFileTest, RoundTripKeepsEveryStoredByte)
{
    for (int slotCount = 1; slotCount <= 4; ++slotCount) {
        const Configuration written = distinctiveConfiguration(slotCount, 9);
        const QString file = path(QStringLiteral("round.hcf"));
        ASSERT_TRUE(WriteConfigurationFile(written, file).ok());
        // Starts with four slots and the other numbering, so the slot count and the lower limit of
        // 100 have to come from the read.
        Configuration read = fixtures::newConfiguration(4, 0);
        ASSERT_TRUE(ReadConfigurationFile(read, file).ok());
        expectSameStoredContent(read, written);
        EXPECT_EQ(read.System.ShipName.text(), QStringLiteral("MS Sk\u00e5ne"));
        EXPECT_EQ(read.System.MinExtNo, 100);  // limits follow the file's numbering
        // Writing again gives the same bytes.
        ASSERT_TRUE(WriteConfigurationFile(read, path(QStringLiteral("again.hcf"))).ok());
        // Comparing bytes also finds a difference in something the record comparison might leave
        // out.
        EXPECT_EQ(readAll(path(QStringLiteral("again.hcf"))), readAll(file));
    }
}

TEST_F(ConfigFileTest, BytesAbove127InTextsAreKept)
{
    Configuration config = fixtures::newConfiguration(1, 1);
    QByteArray name;
    for (int b = 0x80; b < 0x90; ++b)
        name.append(char(b));
    config.Extensions[3].Name.setRaw(name);  // includes bytes the code page leaves undefined
    const QString file = path(QStringLiteral("ansi.hcf"));
    ASSERT_TRUE(WriteConfigurationFile(config, file).ok());
    // Extension 1 comes first, so extension 3 starts two records of 106 bytes further on, with its
    // name as the first field.
    EXPECT_EQ(readAll(file).mid(ConfigFileLayout::ExtensionsOffset + 2 * 106, 16), name);

    Configuration read = fixtures::newConfiguration(4, 1);
    ASSERT_TRUE(ReadConfigurationFile(read, file).ok());
    EXPECT_EQ(read.Extensions[3].Name.raw(), name);
    // Through the displayed text and back, as an editor would store it.
    read.Extensions[3].Name.setText(read.Extensions[3].Name.text());
    // A byte without a character in the code page must become a text that turns back into the same
    // byte. A substitute such as a question mark would change the name when an editor merely shows
    // and stores it.
    EXPECT_EQ(read.Extensions[3].Name.raw(), name);
}

TEST_F(ConfigFileTest, OnlyTheStoredRangesAreReplaced)
{
    const QString small = path(QStringLiteral("small.hcf"));
    // One slot covers 8 extensions, 2 tie lines and 1 PA line, and the classes end at 6.
    ASSERT_TRUE(WriteConfigurationFile(distinctiveConfiguration(1, 6), small).ok());

    Configuration config = fixtures::newConfiguration(4, 1);
    // Class 9 lies above the file's LastClass, so this name has to outlive the read.
    config.Classes[9].Name.setText(QStringLiteral("Left over"));
    const Configuration before = config;
    ASSERT_TRUE(ReadConfigurationFile(config, small).ok());
    EXPECT_EQ(config.System.SlotCount, 1);
    EXPECT_EQ(config.Extensions[8].ExtNo, 208);
    for (int k = 9; k <= 32; ++k)
        EXPECT_EQ(config.Extensions[std::size_t(k)], before.Extensions[std::size_t(k)]);
    for (int t = 3; t <= 8; ++t)
        EXPECT_EQ(config.TieLines[std::size_t(t)], before.TieLines[std::size_t(t)]);
    for (int p = 2; p <= 4; ++p)
        EXPECT_EQ(config.PaLines[std::size_t(p)], before.PaLines[std::size_t(p)]);
    EXPECT_EQ(config.Classes[9], before.Classes[9]);
    // Extension 0 and PIN 256 are elements of the tables that the file does not hold.
    EXPECT_EQ(config.Extensions[0], before.Extensions[0]);
    EXPECT_EQ(config.Pins[256], before.Pins[256]);
}

TEST_F(ConfigFileTest, BytesAfterTheLastClassAreIgnored)
{
    const Configuration written = distinctiveConfiguration(2, 7);
    const QString file = path(QStringLiteral("tail.hcf"));
    ASSERT_TRUE(WriteConfigurationFile(written, file).ok());
    // The counts in the file, not its length, say where the classes end. Bytes of 0xff would stand
    // out if they were taken for data.
    writeAll(file, readAll(file) + QByteArray(5000, '\xff'));

    Configuration read = fixtures::newConfiguration();
    ASSERT_TRUE(ReadConfigurationFile(read, file).ok());
    expectSameStoredContent(read, written);
}

TEST_F(ConfigFileTest, SavingOverALongerFileLeavesNoTail)
{
    const QString file = path(QStringLiteral("shrink.hcf"));
    ASSERT_TRUE(WriteConfigurationFile(distinctiveConfiguration(4, 20), file).ok());
    // The first save makes 15230 bytes and this one 11404; writing over the old bytes without
    // shortening the file would keep the old length.
    ASSERT_TRUE(WriteConfigurationFile(distinctiveConfiguration(1, 6), file).ok());
    EXPECT_EQ(readAll(file).size(), 11404);
}

TEST_F(ConfigFileTest, RefusalsLeaveTheConfigurationAsItWas)
{
    // Two slots and LastClass 8 make 12578 bytes. The cases below are derived from them by cutting
    // or exchanging bytes, apart from the empty one.
    const QByteArray good = configurationBytes(distinctiveConfiguration(2, 8));
    // Exchanges two bytes for two in a copy, so what follows keeps its place and good stays as it
    // is for the next case.
    auto withInt16 = [&](int offset, std::int16_t value) {
        QByteArray bytes = good;
        QByteArray v;
        appendInt16(v, value);
        bytes.replace(offset, 2, v);
        return bytes;
    };
    // LastClass comes after the slot data, here at 10038 + 2 * 1098 = 12234.
    const int lastClassOffset = 10038 + 1098 * 2;
    const QString notOurs = QStringLiteral("Sorry this file can not be opened. \r\nIt is not a keelWISE file");
    const QString damaged = QStringLiteral("Sorry this file can not be opened. \r\nThe file is damaged or incomplete");

    struct Case {
        const char* what;
        QByteArray bytes;
        FileResult::Status status;
        QString text;
    };
    // Bytes 0 to 7 are the signature, 9 to 14 the version and 15 its end marker; SlotCount is at
    // 16. A wrong marker alone makes the version unknown, so the message then quotes 1.0.1 itself.
    // The cuts end in different sections, one of them between the two bytes of LastClass. The
    // counts are tried just outside their range: 0 and 5 slots, LastClass -1 and 27.
    const Case cases[] = {
        {"empty", QByteArray(), FileResult::Status::NotConfigurationFile, notOurs},
        {"lower-case signature", QByteArray("keelwise") + good.mid(8), FileResult::Status::NotConfigurationFile, notOurs},
        {"other version", good.left(9) + QByteArray("1.0.0 ") + good.mid(15), FileResult::Status::UnknownVersion,
         QStringLiteral("Sorry this version of keelWISE file is unknown (1.0.0 ). ")},
        {"missing end marker", good.left(15) + QByteArray("!") + good.mid(16), FileResult::Status::UnknownVersion,
         QStringLiteral("Sorry this version of keelWISE file is unknown (1.0.1 ). ")},
        {"header only", good.left(16), FileResult::Status::Damaged, damaged},
        {"cut in the system record", good.left(200), FileResult::Status::Damaged, damaged},
        {"cut in the extensions", good.left(2000), FileResult::Status::Damaged, damaged},
        {"cut before LastClass", good.left(lastClassOffset + 1), FileResult::Status::Damaged, damaged},
        {"cut in the last class", good.left(good.size() - 1), FileResult::Status::Damaged, damaged},
        {"SlotCount 0", withInt16(16, 0), FileResult::Status::Damaged, damaged},
        {"SlotCount 5", withInt16(16, 5), FileResult::Status::Damaged, damaged},
        {"LastClass -1", withInt16(lastClassOffset, -1), FileResult::Status::Damaged, damaged},
        {"LastClass 27", withInt16(lastClassOffset, 27), FileResult::Status::Damaged, damaged},
    };
    for (const Case& c : cases) {
        // Three slots and a set change flag are unlike what a read of the good file would leave,
        // so a reader that stores values before it has checked the whole file is caught.
        Configuration config = fixtures::newConfiguration(3, 0);
        config.DocumentChanged = true;
        const Configuration before = config;
        const QString file = path(QStringLiteral("bad.hcf"));
        writeAll(file, c.bytes);
        const FileResult result = ReadConfigurationFile(config, file);
        EXPECT_EQ(result.status, c.status) << c.what;
        EXPECT_EQ(result.message.text, c.text) << c.what;
        EXPECT_EQ(result.message.title, QStringLiteral("keelWISE")) << c.what;
        // An unknown version is presented as information, the other refusals in this table with
        // the stop icon.
        EXPECT_EQ(result.message.icon, c.status == FileResult::Status::UnknownVersion ? MessageIcon::Information
                                                                                       : MessageIcon::Stop)
            << c.what;
        EXPECT_TRUE(sameEverywhere(config, before)) << c.what;
    }
}

TEST_F(ConfigFileTest, AMissingFileIsReportedWithTheSystemsReason)
{
    Configuration config = fixtures::newConfiguration();
    const Configuration before = config;
    const FileResult result = ReadConfigurationFile(config, path(QStringLiteral("absent.hcf")));
    EXPECT_EQ(result.status, FileResult::Status::IoError);
    EXPECT_TRUE(result.message.text.contains(QStringLiteral("No such file"))) << result.message.text.toStdString();
    EXPECT_TRUE(sameEverywhere(config, before));
}

TEST_F(ConfigFileTest, SavingIntoAMissingFolderFails)
{
    const FileResult result =
        WriteConfigurationFile(fixtures::newConfiguration(), path(QStringLiteral("no/such/folder/x.hcf")));
    EXPECT_EQ(result.status, FileResult::Status::IoError);
    EXPECT_FALSE(result.message.text.isEmpty());
}

TEST_F(ConfigFileTest, AFailedSaveLeavesThePreviousFileIntact)
{
    const QString file = path(QStringLiteral("keep.hcf"));
    // Saved before the limit is set, so these are complete bytes that must still be there
    // afterwards.
    ASSERT_TRUE(WriteConfigurationFile(distinctiveConfiguration(1, 6), file).ok());
    const QByteArray before = readAll(file);

    // A file-size limit makes the write fail part-way, as a full disk would,
    // whoever runs the test.
    std::signal(SIGXFSZ, SIG_IGN);
    // By default a write beyond the limit ends the process with SIGXFSZ. With the signal ignored,
    // the write fails with EFBIG instead, and its text is what the message must contain.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Lowers the soft limit alone, because a process without privileges may raise that again up to
    // the hard one. The configuration saved below needs 15458 bytes, so 4096 stops it part-way.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileResult result = WriteConfigurationFile(distinctiveConfiguration(4, 26), file);
    // Restored before the checks: the limit holds for the whole process and could cut the test's
    // own output when that goes to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(result.status, FileResult::Status::IoError);
    EXPECT_TRUE(result.message.text.contains(QStringLiteral("File too large"))) << result.message.text.toStdString();
    // A save that emptied the old file before writing the new one would fail here.
    EXPECT_EQ(readAll(file), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.hcf")});  // no temporary left
}

TEST_F(ConfigFileTest, AnInputThatIsNotARegularFileIsRefusedAtOnce)
{
    const QString fifo = path(QStringLiteral("in.hcf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = path(QStringLiteral("link.hcf"));
    ASSERT_TRUE(QFile::link(fifo, link));
    // A writer holding the other end open: a reader that got past the open
    // would then wait in read for ever.
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);

    struct Case {
        const char* what;
        QString path;
        const char* reason;
    };
    // The link must be judged by what it leads to, and it gets the same reason as the FIFO itself.
    for (const Case& c : {Case{"FIFO", fifo, "It is a FIFO, not a regular file"},
                          Case{"link to a FIFO", link, "It is a FIFO, not a regular file"},
                          Case{"folder", dir.path(), "It is a folder, not a regular file"}}) {
        Configuration config = fixtures::newConfiguration();
        const Configuration before = config;
        // Reads on a thread of its own so that the wait can be limited. The lambda holds config
        // and c by reference, so both ways out of the loop body wait for it to finish first.
        auto reading = std::async(std::launch::async, [&] { return ReadConfigurationFile(config, c.path); });
        if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ::close(writer);  // lets a reader stuck on the FIFO see its end
            // A future from std::async also waits in its destructor, so without the close above
            // FAIL() would hang on leaving the test.
            reading.wait();
            FAIL() << c.what << ": the read blocked";
        }
        const FileResult result = reading.get();
        EXPECT_EQ(result.status, FileResult::Status::NotRegularFile) << c.what;
        EXPECT_EQ(result.message.text,
                  QStringLiteral("Sorry this file can not be opened. \r\n") + QLatin1String(c.reason))
            << c.what;
        EXPECT_EQ(result.message.icon, MessageIcon::Stop) << c.what;
        EXPECT_TRUE(sameEverywhere(config, before)) << c.what;
    }
    ::close(writer);
}

TEST_F(ConfigFileTest, TheNumberingIsPeekedFromTheBytesReadOnce)
{
    // 0 and 1 are the two numberings. The peek takes bytes already in memory, so the file need not
    // be opened again to learn which one it uses.
    for (int digits : {0, 1}) {
        const QString file = path(QStringLiteral("digits.hcf"));
        ASSERT_TRUE(WriteConfigurationFile(fixtures::newConfiguration(2, digits), file).ok());
        QByteArray bytes;
        ASSERT_TRUE(readConfigurationFileBytes(file, bytes).ok());
        EXPECT_EQ(bytes, readAll(file));
        EXPECT_EQ(peekExtDigits(bytes), digits);
    }
    // Bytes that are no configuration give -1, which stands for neither numbering.
    EXPECT_EQ(peekExtDigits(QByteArray(19, 'x')), -1);
    QByteArray bytes("left alone");
    EXPECT_EQ(readConfigurationFileBytes(path(QStringLiteral("absent.hcf")), bytes).status,
              FileResult::Status::IoError);
}
