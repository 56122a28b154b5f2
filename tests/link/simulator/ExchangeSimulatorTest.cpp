/*
 * Drives an ExchangeSimulator with command lines and checks the replies, the memory they leave
 * behind, the saved file and the log. Bytes go in through receive(), which returns SimulatorPiece
 * values pairing a wait with bytes; most tests join the bytes, while the parameterised fault suite
 * compares the pieces themselves. Commands act on the simulator's own memory, which tests compare
 * with a factory image, with one built from a Configuration, or with a few bytes read back. Fault
 * tests build their own simulator and install faults, parsed from text by addFault(), before the
 * first command.
 */
#include "SimulatorTestSupport.h"

#include "link/RecordImages.h"

#include <QTemporaryDir>

#include <random>

namespace keelwise {
namespace {

using simtest::joined;

// GoogleTest builds a new fixture for each test, so memory, command count, version and log start
// afresh, but within one test every send() works on the state left by the one before.
class ExchangeSimulatorTest : public ::testing::Test {
protected:
    // Joining drops the waits and the piece boundaries, so tests that care about timing or
    // splitting must call receive() directly.
    QByteArray send(const QByteArray& bytes) { return joined(exchange.receive(bytes)); }

    // Must stay declared before exchange: members are initialised in declaration order, and
    // exchange is constructed from this one. It also serves as the unchanged reference that later
    // memory is compared with.
    SimulatorMemory factoryMemory = simtest::factory();
    ExchangeSimulator exchange{factoryMemory};
};

TEST_F(ExchangeSimulatorTest, VersionReplyCarriesTheVersionAtPositions7And8)
{
    EXPECT_EQ(send("%00$:\r"), "!00HC-01\r");
    exchange.setVersion("02");
    const QByteArray reply = send("%00$:\r");
    EXPECT_EQ(reply.left(3), "!00");
    // mid() counts from 0, so offset 6 is position 7 in the test's name: in "!00HC-01" the
    // characters at offsets 6 and 7 are "01".
    EXPECT_EQ(reply.mid(6, 2), "02");
}

TEST(ExchangeSimulatorVersion, VersionFieldAcceptsOneOrTwoPrintableCharacters)
{
    // A single digit is padded with a zero, so "1" becomes "01", but a single letter such as "X"
    // is kept as it is. An empty optional means the text was refused.
    const struct {
        const char* text;
        std::optional<QByteArray> field;
    } cases[] = {
        {"01", "01"}, {"1", "01"}, {"99", "99"}, {"X", "X"}, {"A1", "A1"},
        {"", std::nullopt}, {"123", std::nullopt}, {" 1", std::nullopt}, {"\r1", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExchangeSimulator::versionField(QString::fromLatin1(c.text)), c.field) << c.text;
}

// The reply layout the program relies on: section at 4..5, address 6..9,
// count 10..11, byte k at 13 + 2k.
TEST_F(ExchangeSimulatorTest, ReadRepliesCarryTheAddressedRecordInTheReplyLayout)
{
    const Configuration config = fixtures::newConfiguration(4, 1);
    // Record numbers start at 1. The first and last records of Extensions and Pins are included
    // because an address that is off by one record shows up at the ends.
    const struct {
        WireSection section;
        int record;
    } cases[] = {
        {WireSection::Extensions, 1}, {WireSection::Extensions, 32}, {WireSection::TieLines, 8},
        {WireSection::PaLines, 3},    {WireSection::Pins, 1},        {WireSection::Pins, 255},
        {WireSection::System, 1},
    };
    for (const auto& c : cases) {
        const int size = sectionLayout(c.section).recordSize;
        const int address = recordAddress(c.section, c.record);
        const QByteArray reply = send(recordReadCommand(c.section, c.record));
        SCOPED_TRACE(reply.toStdString());
        ASSERT_TRUE(reply.endsWith('\r'));
        EXPECT_EQ(reply.left(3), "!04");
        // The offsets here count from 0 and so lie one below the positions in the comment above:
        // section at 3, address at 5, count at 9, data at 12.
        EXPECT_EQ(reply.mid(3, 2).toInt(nullptr, 16), int(c.section));
        EXPECT_EQ(reply.mid(5, 4).toInt(nullptr, 16), address);
        EXPECT_EQ(reply.mid(9, 2).toInt(nullptr, 16), size);
        // Twelve characters come before the data, each byte takes two hex digits, and a carriage
        // return ends the line; a 64-byte record gives 12 + 128 + 1 = 141 characters.
        EXPECT_EQ(reply.size(), 12 + 2 * size + 1);
        EXPECT_EQ(QByteArray::fromHex(reply.mid(12, 2 * size)), recordImage(config, c.section, c.record));
    }
}

TEST_F(ExchangeSimulatorTest, FactoryMemoryIsANewThreeDigitConfigurationAsProgrammed)
{
    Configuration config = fixtures::newConfiguration(4, 1);
    EXPECT_EQ(factoryMemory, SimulatorMemory::fromConfiguration(config));
    // Extension record 1 is enabled and numbered 100 (digit nibbles A A, 01).
    const QByteArray first = *factoryMemory.read(1, 0, 64);
    EXPECT_EQ(first[0], '\x01');
    // The explicit length makes this an exact two-byte comparison. Read with the second byte
    // first, 01 AA holds the digit 1 followed by two A nibbles, which stand for the zeros of 100.
    EXPECT_EQ(first.mid(4, 2), QByteArray("\xAA\x01", 2));
}

// Programming a whole configuration line by line leaves exactly its images
// in memory, and every write is acknowledged with its section.
TEST_F(ExchangeSimulatorTest, ProgrammingRunStoresEveryRecordImage)
{
    // Starts from other arguments than the factory configuration and then edits several sections,
    // so the final comparison cannot pass merely because the memory was never written.
    Configuration config = fixtures::newConfiguration(2, 0);
    config.Extensions[3].Name.setText(QStringLiteral("BRIDGE"));
    config.Pins[7].PinCode = 4321;
    config.Pins[7].Enabled = FlagOn;
    config.System.PinIdFlags = 3;
    config.System.LoggingFlags = 15;
    int writes = 0;
    for (int s = 1; s <= 5; ++s) {
        const WireSection section = *sectionFromNumber(s);
        for (int n = 1; n <= sectionLayout(section).records; ++n) {
            const QByteArray reply = send(recordWriteCommand(config, section, n));
            // Only the code and section are compared, for example "!0501" for section 1. ASSERT
            // stops at the first refused write instead of repeating the failure for up to 300
            // records.
            ASSERT_EQ(reply.left(5), "!05" + Hex2(s)) << reply.toStdString();
            ++writes;
        }
    }
    EXPECT_EQ(writes, 32 + 8 + 4 + 255 + 1);
    EXPECT_EQ(send(ReturnToLastUserLine), "");
    EXPECT_EQ(exchange.memory(), SimulatorMemory::fromConfiguration(config));
    // Guards the check above: it shows that the run really moved the memory away from its starting
    // contents.
    EXPECT_NE(exchange.memory(), factoryMemory);
}

TEST_F(ExchangeSimulatorTest, CommandsItCannotCarryOutAreRefusedAndChangeNothing)
{
    // Parameters are two digits of section, four of address and two of count, all hex. In
    // "%0401080040$:" the address 0800 is 2048 = 32 * 64, the first byte after the 32 extension
    // records.
    const char* const commands[] = {
        "%07$:\r",                    // unknown code
        "%0406000040$:\r",            // no section 6
        "%0401080040$:\r",            // past the last extension record
        "%0404000030$:\r",            // below PIN 1
        "%0405000010$:\r",            // past the system block
        "%0401000000$:\r",            // zero bytes
        "%040100004$:\r",             // short parameters
        "%0401000040$00:\r",          // data on a read
        "%0501000002$01:\r",          // fewer digits than the count
        "%0501000002$01G2:\r",        // not hex
        "%0501000002$010203:\r",      // more digits than the count
        "%0501000002$0102\r",         // no colon
        "%00$:x\r",                   // text after the colon
        "%00$\r",                     // no colon at all
        "%0G$:\r",                    // code not hex
        "%1F$02:\r",                  // no such reset
        "%\r",
    };
    for (const char* command : commands)
        EXPECT_EQ(send(command), "!FF\r") << command;
    EXPECT_EQ(exchange.memory(), factoryMemory);
    // Refused lines count as received commands too, which matters because the silent fault picks
    // its victim by command number.
    EXPECT_EQ(exchange.commandsReceived(), int(std::size(commands)));
}

TEST_F(ExchangeSimulatorTest, LowerCaseHexIsAccepted)
{
    // A write reply repeats section, address and count but not the data, so the stored bytes have
    // to be checked separately.
    EXPECT_EQ(send("%0501000002$ab0f:\r"), "!0501000002\r");
    EXPECT_EQ(exchange.memory().read(1, 0, 2), QByteArray("\xAB\x0F", 2));
    // The reply comes back in upper case whatever the case of the command. Address 007C also shows
    // that a read need not start on a record boundary.
    EXPECT_EQ(send("%0401007c40$:\r").left(11), "!0401007C40");
}

TEST_F(ExchangeSimulatorTest, LinesAreAssembledFromAnyChunkingAndNoiseIsIgnored)
{
    // Two commands in one chunk: two replies, in order.
    EXPECT_EQ(send("%00$:\r%0505000401$07:\r"), "!00HC-01\r!0505000401\r");
    // One byte at a time: nothing until the carriage return.
    const QByteArray command = "%00$:\r";
    QByteArray replies;
    for (qsizetype i = 0; i < command.size(); ++i) {
        replies += send(command.mid(i, 1));
        if (i + 1 < command.size()) {
            EXPECT_TRUE(replies.isEmpty());
        }
    }
    EXPECT_EQ(replies, "!00HC-01\r");
    // A line feed after the CR (a CR LF sender), noise before the "%" and
    // a line without "%" are all ignored.
    EXPECT_EQ(send("\n\xFF~noise%00$:\r\n"), "!00HC-01\r");
    EXPECT_EQ(send("hello\r"), "");
    // A "%" starts again: the unfinished command before it is dropped.
    EXPECT_EQ(send("%0401%00$:\r"), "!00HC-01\r");
    // Endless noise after a "%" is dropped and the next command still works.
    EXPECT_EQ(send("%" + QByteArray(4000, '7')), "");
    // The carriage return ends the overlong line. Had the simulator kept its start as a command, a
    // "!FF" refusal would come before the version reply.
    EXPECT_EQ(send("\r%00$:\r"), "!00HC-01\r");
}

// Line noise of every kind, in chunks of every size: the exchange must stay
// sound and answer the next proper command.
TEST_F(ExchangeSimulatorTest, RandomLineNoiseLeavesItAnswering)
{
    // The fixed seed makes mt19937 yield the same numbers on every run, so a failure can be
    // repeated.
    std::mt19937 random(20261222);
    const QByteArray alphabet = "%$:\r\n0123456789ABCDEFabcdefG!x\xFF";
    for (int chunk = 0; chunk < 5000; ++chunk) {
        QByteArray bytes;
        const int size = int(random() % 40);
        // About a quarter of the bytes can take any value; the rest come from the alphabet of
        // command characters, so that near-valid commands turn up often enough to reach the
        // parser.
        for (int i = 0; i < size; ++i)
            bytes += random() % 4 == 0 ? char(random() % 256) : alphabet[int(random() % alphabet.size())];
        // Holds for each single piece only because no split fault is set; with one, a reply would
        // arrive in two pieces.
        for (const SimulatorPiece& piece : exchange.receive(bytes))
            ASSERT_TRUE(piece.bytes.startsWith('!') && piece.bytes.endsWith('\r')) << piece.bytes.toStdString();
    }
    EXPECT_EQ(send("\r%00$:\r"), "!00HC-01\r");
}

TEST_F(ExchangeSimulatorTest, FactoryResetRestoresTheFactoryMemoryWithoutReply)
{
    // The factory value of this byte is 01, so writing 00 is a real change; the ASSERT_NE that
    // follows keeps the reset check from passing on untouched memory.
    ASSERT_EQ(send("%0501000001$00:\r"), "!0501000001\r");
    ASSERT_NE(exchange.memory(), factoryMemory);
    EXPECT_EQ(send(ResetToFactoryLine), "");
    EXPECT_EQ(exchange.memory(), factoryMemory);
}

TEST_F(ExchangeSimulatorTest, ReturnToLastUserSavesTheMemoryEachTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("memory.txt"));
    exchange.setSaveFile(path);
    EXPECT_EQ(send("%0503004001$5A:\r"), "!0503004001\r");
    EXPECT_EQ(send(ReturnToLastUserLine), "");
    SimulatorMemory saved;
    ASSERT_EQ(saved.load(path), QString());
    EXPECT_EQ(saved, exchange.memory());
    EXPECT_EQ(saved.read(3, 0x40, 1), QByteArray("\x5A"));

    // A later command overwrites the file with the memory as it is then.
    EXPECT_EQ(send(ResetToFactoryLine + ReturnToLastUserLine), "");
    ASSERT_EQ(saved.load(path), QString());
    EXPECT_EQ(saved, factoryMemory);
}

TEST_F(ExchangeSimulatorTest, FailedSaveIsReportedAsAnError)
{
    QStringList errors;
    // The callback refers to the local list, while exchange is a fixture member that outlives it,
    // so nothing may log through it after this body returns.
    exchange.setLog([&](ExchangeSimulator::LogKind kind, const QString& text) {
        if (kind == ExchangeSimulator::LogKind::Error)
            errors << text;
    });
    // The missing folder makes the save fail. The command still gets no reply, so the log is the
    // only place where the failure shows.
    exchange.setSaveFile(QStringLiteral("/nonexistent-folder/memory.txt"));
    EXPECT_EQ(send(ReturnToLastUserLine), "");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("/nonexistent-folder/memory.txt")));
}

struct FaultCase {
    // Becomes the suffix of the test's name, so it must be unique within the suite and hold only
    // letters, digits and underscores, hence "split_pause".
    const char* name;
    std::vector<const char*> faults;
    QList<SimulatorPiece> pieces;  // for the version request
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase. Failure messages then show the case name instead of raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class ExchangeFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ExchangeFaultTest, VersionReplyIsShapedByTheFaults)
{
    // The braces matter: with round brackets this line would declare a function rather than create
    // a simulator.
    ExchangeSimulator exchange{SimulatorMemory()};
    SimulatorFaults faults;
    for (const char* fault : GetParam().faults)
        ASSERT_EQ(addFault(faults, QString::fromLatin1(fault)), QString()) << fault;
    exchange.setFaults(faults);
    // Compares the pieces unjoined, since joining would lose the waits and the point where the
    // reply is cut.
    EXPECT_EQ(exchange.receive("%00$:\r"), GetParam().pieces);
}

// The literal is broken before "0" because a hex escape takes in every hex digit that follows;
// "\x1B0" would be read as one escape too large for a char.
const QByteArray Noise = QByteArrayLiteral("\xFF~#?\x7F\x1B" "0");

// The program must see the noise as one line that is not a reply.
TEST(ExchangeNoise, NoiseIsOneLineThatIsNoReply)
{
    const QByteArray noise = ExchangeSimulator::noiseLine();
    EXPECT_FALSE(noise.isEmpty());
    EXPECT_FALSE(noise.startsWith('!'));
    EXPECT_FALSE(noise.contains('\r'));
    EXPECT_FALSE(noise.contains('\n'));
}

// Noise comes first, then the FE line, then the reply, and crlf changes the ending of all three.
// Split cuts the reply itself after four characters, not the whole output: in "all" the first
// piece waits 5 and ends in "!00H", and the rest follows after 20. Without a value, split waits
// 50.
INSTANTIATE_TEST_SUITE_P(
    Faults, ExchangeFaultTest,
    ::testing::Values(
        FaultCase{"none", {}, {{0, "!00HC-01\r"}}},
        FaultCase{"fe", {"fe"}, {{0, "!FE\r!00HC-01\r"}}},
        FaultCase{"crlf", {"crlf"}, {{0, "!00HC-01\r\n"}}},
        FaultCase{"garbage", {"garbage"}, {{0, Noise + "\r!00HC-01\r"}}},
        FaultCase{"delay", {"delay=250"}, {{250, "!00HC-01\r"}}},
        FaultCase{"split", {"split"}, {{0, "!00H"}, {50, "C-01\r"}}},
        FaultCase{"split_pause", {"split=7"}, {{0, "!00H"}, {7, "C-01\r"}}},
        FaultCase{"all",
                  {"garbage", "fe", "crlf", "split=20", "delay=5"},
                  {{5, Noise + "\r\n!FE\r\n!00H"}, {20, "C-01\r\n"}}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ExchangeSilentFault, TheKthCommandIsLostAndTheRestAnswered)
{
    ExchangeSimulator exchange{SimulatorMemory()};
    SimulatorFaults faults;
    ASSERT_EQ(addFault(faults, QStringLiteral("silent=2")), QString());
    // Adds to the set of lost commands instead of replacing the 2 set before.
    ASSERT_EQ(addFault(faults, QStringLiteral("silent=4")), QString());
    exchange.setFaults(faults);
    const QByteArray write = "%0501000001$33:\r";
    EXPECT_EQ(joined(exchange.receive("%00$:\r")), "!00HC-01\r");
    EXPECT_EQ(joined(exchange.receive(write)), "");  // 2: lost, so not stored
    // A default SimulatorMemory reads as zero here. The count-and-character constructor is needed
    // because QByteArray("\0") would stop at the terminator and be empty.
    EXPECT_EQ(exchange.memory().read(1, 0, 1), QByteArray(1, '\0'));
    EXPECT_EQ(joined(exchange.receive(write)), "!0501000001\r");  // 3: the retry
    EXPECT_EQ(exchange.memory().read(1, 0, 1), QByteArray("\x33"));
    // Lost commands are counted as well, so the retry was number 3 and this one is number 4.
    EXPECT_EQ(joined(exchange.receive("%00$:\r")), "");  // 4
    EXPECT_EQ(joined(exchange.receive("%00$:\r")), "!00HC-01\r");
}

// The log shows a lost command as it came, "%" fields and all.
TEST(ExchangeSilentFault, TheLostCommandIsLoggedAsReceived)
{
    ExchangeSimulator exchange{SimulatorMemory()};
    SimulatorFaults faults;
    ASSERT_EQ(addFault(faults, QStringLiteral("silent=1")), QString());
    exchange.setFaults(faults);
    QStringList traffic;
    exchange.setLog([&](ExchangeSimulator::LogKind kind, const QString& text) {
        if (kind == ExchangeSimulator::LogKind::Traffic)
            traffic << text;
    });
    // "%1" is a place marker to QString::arg(), so a log text built by repeated substitution could
    // swallow part of this command; the expected lines show it intact.
    exchange.receive("%1F$10:\r%00$:\r");
    EXPECT_EQ(traffic, (QStringList{QStringLiteral("< %1F$10: (command 1 lost: silent)"), QStringLiteral("< %00$:"),
                                    QStringLiteral("> !00HC-01")}));
}

TEST(ExchangeFaultOptions, FaultTextsAreParsedOrRefused)
{
    SimulatorFaults faults;
    // Names are matched without regard to case, and each call adds to the same struct, so the
    // checks below see all four faults together.
    EXPECT_EQ(addFault(faults, QStringLiteral("FE")), QString());
    EXPECT_EQ(addFault(faults, QStringLiteral("delay=1500")), QString());
    EXPECT_EQ(addFault(faults, QStringLiteral("silent=3")), QString());
    EXPECT_EQ(addFault(faults, QStringLiteral("usb-latency=16")), QString());
    EXPECT_EQ(faults.usbLatencyMs, 16);
    EXPECT_TRUE(faults.feLine);
    EXPECT_EQ(faults.delayMs, 1500);
    EXPECT_EQ(faults.silent, std::set<int>{3});

    // Plain switches such as fe take no value, delay, silent and usb-latency need one, and numbers
    // may not be negative. Silent also refuses 0, as commands are counted from 1.
    const char* const bad[] = {"", "noise", "fe=1", "crlf=yes", "delay", "delay=", "delay=-1",
                               "delay=abc", "silent=0", "silent", "split=x", "garbage=2",
                               "usb-latency", "usb-latency=", "usb-latency=-5", "usb-latency=fast"};
    for (const char* text : bad) {
        // The snapshot shows that a refused text leaves the faults already gathered untouched,
        // with nothing half applied.
        SimulatorFaults before = faults;
        EXPECT_FALSE(addFault(faults, QString::fromLatin1(text)).isEmpty()) << text;
        EXPECT_EQ(faults, before) << text;
    }
}

}  // namespace
}  // namespace keelwise
