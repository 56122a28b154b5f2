/*
 * Checks SimulatorMemory's bounds and its text form, which goes from toText back through
 * applyText, or through a file with save and load. Text and file errors come back as strings,
 * empty on success. A refused write, text or file must leave the memory as it was, so the tests
 * compare whole memories afterwards.
 */
#include "SimulatorTestSupport.h"

#include <QFile>
#include <QTemporaryDir>

namespace keelwise {
namespace {

TEST(SimulatorMemory, SectionsAcceptExactlyTheirAddressRanges)
{
    // The whole run must fit, not just its first byte: in section 1, 0x07C0 + 64 ends exactly at
    // 0x0800, while starting at 0x07C1 ends one byte beyond. Sections 4 and 5 also have a lower
    // bound, 0x0030 and 0x0004.
    const struct {
        int section;
        int address;
        int count;
        bool inside;
    } cases[] = {
        {1, 0x0000, 64, true},  {1, 0x07C0, 64, true},  {1, 0x07C1, 64, false},
        {2, 0x01C0, 64, true},  {2, 0x0200, 1, false},  {3, 0x00C0, 64, true},
        {3, 0x0100, 1, false},  {4, 0x0030, 48, true},  {4, 0x2FD0, 48, true},
        {4, 0x002F, 1, false},  {4, 0x3000, 1, false},  {5, 0x0004, 12, true},
        {5, 0x0003, 1, false},  {5, 0x0005, 12, false}, {0, 0x0000, 1, false},
        {6, 0x0000, 1, false},
    };
    for (const auto& c : cases) {
        SimulatorMemory memory;
        const QByteArray bytes(c.count, '\x5A');
        EXPECT_EQ(memory.write(c.section, c.address, bytes), c.inside) << c.section << " " << c.address;
        EXPECT_EQ(memory.read(c.section, c.address, c.count), c.inside ? std::optional(bytes) : std::nullopt);
        if (!c.inside) {
            // A run that only partly fits must not leave its fitting part behind.
            EXPECT_EQ(memory, SimulatorMemory());
        }
    }
}

TEST(SimulatorMemory, ReadableFormIsOneLinePerRecordAndReadsBackEqual)
{
    SimulatorMemory memory = simtest::factory();
    memory.write(4, 0x2FD0, QByteArray("\x12\x34", 2));
    const QByteArray text = memory.toText();
    const QList<QByteArray> lines = text.trimmed().split('\n');
    // Records hold 64 bytes in sections 1 to 3, 48 in section 4 and 12 in section 5. Section 4
    // thus gives (0x3000 - 0x30) / 48 = 255 lines.
    ASSERT_EQ(lines.size(), 1 + 32 + 8 + 4 + 255 + 1);  // comment + records
    EXPECT_TRUE(lines[0].startsWith('#'));
    EXPECT_EQ(lines[1].left(8), "01 0000 ");
    EXPECT_EQ(lines[1].size(), 8 + 128);
    // Section 4 starts at index 1 + 32 + 8 + 4 = 45, so its last record is at 45 + 254 = 299.
    EXPECT_EQ(lines[299].left(12), "04 2FD0 1234");
    EXPECT_EQ(lines[300], "05 0004 " + QByteArray(24, '0'));

    SimulatorMemory back;
    EXPECT_EQ(back.applyText(text), QString());
    EXPECT_EQ(back, memory);
}

TEST(SimulatorMemory, PartialTextAppliesOverTheMemory)
{
    SimulatorMemory memory;
    EXPECT_EQ(memory.applyText("\n# note\n  02 0041 abCD  \n05 0009 FF\n"), QString());
    // Reading from one byte earlier shows that the record starts at 0x41 and leaves 0x40 alone.
    EXPECT_EQ(memory.read(2, 0x40, 3), QByteArray("\x00\xAB\xCD", 3));
    EXPECT_EQ(memory.read(5, 0x09, 1), QByteArray("\xFF"));
}

TEST(SimulatorMemory, MalformedTextChangesNothingAndNamesTheLine)
{
    const char* const texts[] = {
        "01 0000 00\n01 0000\n",   // missing bytes
        "01 0000 00\n07 0000 00\n",// no section 7
        "01 0000 00\n01 00G0 00\n",// bad address
        "01 0000 00\n01 0000 0\n", // odd digits
        "01 0000 00\n01 0000 zz\n",// not hex
        "01 0000 00\n03 0100 00\n",// outside the section
        "01 0000 00\n1 0000 00\n", // short section field
    };
    for (const char* text : texts) {
        SimulatorMemory memory;
        memory.write(1, 0, "\x11");
        const SimulatorMemory before = memory;
        const QString error = memory.applyText(text);
        EXPECT_TRUE(error.startsWith(QStringLiteral("line 2:"))) << text << " " << error.toStdString();
        EXPECT_EQ(memory, before) << text;
    }
}

TEST(SimulatorMemory, SaveAndLoadGoThroughFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("m.txt"));
    SimulatorMemory memory;
    // A byte that differs from the default memory, so a load that did nothing would not compare
    // equal.
    memory.write(3, 0x80, "\x42");
    ASSERT_EQ(memory.save(path), QString());
    SimulatorMemory loaded;
    ASSERT_EQ(loaded.load(path), QString());
    EXPECT_EQ(loaded, memory);

    // A file that is not there is named, with the system's reason.
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const QString notThere = loaded.load(missing);
    EXPECT_TRUE(notThere.startsWith(missing + QStringLiteral(": "))) << notThere.toStdString();
    EXPECT_TRUE(notThere.contains(QStringLiteral("No such file or directory"))) << notThere.toStdString();
    QFile bad(dir.filePath(QStringLiteral("bad.txt")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("junk\n");
    // Closing flushes QFile's buffer; until then load could find the file empty.
    bad.close();
    const QString error = loaded.load(bad.fileName());
    EXPECT_TRUE(error.contains(QStringLiteral("bad.txt: line 1"))) << error.toStdString();
    EXPECT_EQ(loaded, memory);

    // A FIFO given as the memory file is refused at once, not waited on.
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // No writer ever opens this FIFO, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString refusal = loaded.load(fifo);
    EXPECT_TRUE(refusal.contains(QStringLiteral("FIFO"))) << refusal.toStdString();
    EXPECT_EQ(loaded, memory);
}

}  // namespace
}  // namespace keelwise
