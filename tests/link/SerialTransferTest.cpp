// Transfers over a real pseudo-terminal against helmcentral-sim, through
// the same driver the desktop program and keelwise-cli use.
#include "support/SimulatorProcess.h"

#include "link/LinkMessages.h"
#include "link/TransferDriver.h"
#include "link/RecordImages.h"
#include "support/Fixtures.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include <cerrno>
#include <memory>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::SimulatorProcess;

// Runs whole transfers between a Configuration and a simulator on a pseudo-terminal, then compares
// the lines written, the questions and messages shown, and the memory saved or the configuration
// filled. The fixture's run() records each written line through the driver's traffic observer and
// turns an event loop until the run ends; runOn() puts a new simulator and driver around it. The
// display answers time-out questions from a counter, so no run waits for a person. The recorded
// lines, the display and the write hook outlast a run, so a test that counts again has to clear
// them first.
class RecordingDisplay : public TransferDisplay {
public:
    TimeoutAnswer askTimeout(const UserMessage& question) override
    {
        questions << question.text;
        // Each Retry uses up one of the count and nothing restores it, so a test with several runs
        // sets it again for each.
        if (retries > 0) {
            --retries;
            return TimeoutAnswer::Retry;
        }
        return TimeoutAnswer::Cancel;
    }
    void showMessage(const UserMessage& message) override { messages.push_back(message); }

    int retries = 0;  // Retry answers before the first Cancel
    QStringList questions;
    std::vector<UserMessage> messages;
};

// The simulator's saved memory: "SS AAAA HEX" per record.
using Memory = QMap<std::pair<int, int>, QByteArray>;

Memory readMemory(const QString& path)
{
    Memory memory;
    QFile file(path);
    // An unreadable file gives an empty map, the same as an empty file; callers that need contents
    // assert that there are some.
    if (!file.open(QIODevice::ReadOnly))
        return memory;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        // Drops comment lines and whatever does not have three parts, such as the empty piece
        // after the last line feed.
        if (parts.size() != 3 || line.startsWith('#'))
            continue;
        // Section and address are hexadecimal: a line starting "01 0040" gets the key {1, 64}. The
        // digits are put in upper case so that letter case cannot make two equal records differ.
        memory[{parts[0].toInt(nullptr, 16), parts[1].toInt(nullptr, 16)}] = parts[2].toUpper();
    }
    return memory;
}

// Waits (bounded) for the simulator to save its memory after a command it
// carries out without a reply.
bool waitForFile(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    // Sleeping without an event loop is enough here, because the simulator does its work outside
    // this thread.
    while (!QFile::exists(path) && clock.elapsed() < 5000)
        QThread::msleep(20);
    return QFile::exists(path);
}

// A configuration with something set in every kind of field that travels.
Configuration configurationToSend()
{
    Configuration config = fixtures::newConfiguration(4, 1);
    // Members are held as extension numbers, not as indexes, so they are looked up in the
    // configuration instead of being written as literals.
    auto extNo = [&](int n) { return config.Extensions[std::size_t(n)].ExtNo; };
    ExtensionRecord& first = config.Extensions[1];
    first.Name.setText(QStringLiteral("Bridge"));
    first.GroupType = GroupHunt;
    // Entry 0 is not a member: extNo(3) stands at index 1 and extNo(5) at index 2. The other
    // member lists below are laid out alike.
    first.GroupMembers = {0, extNo(3), extNo(5), 0, 0, 0, 0, 0, 0};
    first.Features[FeatureRapidRing] = FlagOn;
    first.Features[FeatureHashEnabled] = FlagOn;
    first.ClassOfService = 0;
    ExtensionRecord& second = config.Extensions[2];
    second.Name.setText(QStringLiteral("Engine room"));
    second.PickUpEnabled = FlagOn;
    second.PickUpMembers = {0, extNo(1), extNo(2), 0, 0, 0, 0, 0, 0};
    second.PinId = 42;
    // A number set by hand, so that the transfer is also tested with one that does not come from
    // the initial numbering.
    config.Extensions[30].ExtNo = 321;
    config.Extensions[31].Features[FeatureExtensionEnabled] = FlagOff;

    TieLineRecord& tie = config.TieLines[1];
    tie.Name.setText(QStringLiteral("Shore line"));
    tie.Features[TieEnabled] = FlagOn;
    tie.Features[TieFaxActive] = FlagOn;
    tie.DialType = DialDtmf;
    tie.IncomingExt1 = extNo(4);
    tie.IncomingExt2 = extNo(6);
    tie.FaxExt = extNo(7);
    tie.AccessDigits[3] = FlagOn;
    tie.GroupType = GroupMultipleCallForward;
    tie.GroupMembers = {0, extNo(8), 0, 0, 0, 0, 0, 0, 0};

    config.PaLines[2].Enabled = FlagOn;
    config.PaLines[2].AccessDigits[4] = FlagOn;
    config.PaLines[2].Name.setText(QStringLiteral("Deck"));

    config.Pins[1] = PinRecord{FixedText<32>(QStringLiteral("Captain")), 1234, std::int16_t(PinAccessEngineer | PinAccessPa), FlagOn};
    // A record far into its section: PIN 200 lies at 200 * 48 = 9600, which is 0x2580, so both
    // bytes of the address count.
    config.Pins[200] = PinRecord{FixedText<32>(QStringLiteral("Cook")), 9001, PinAccessTie, FlagOn};
    // Has a name and a code but is switched off, to show that an inactive PIN stays inactive after
    // the round trip.
    config.Pins[201] = PinRecord{FixedText<32>(QStringLiteral("Former crew")), 5555, 0, FlagOff};
    config.System.PinIdFlags = PinIdPaEnabled | PinIdTieEnabled;
    config.System.LoggingFlags = LoggingInternal | LoggingIncoming;
    return config;
}

class SerialTransferTest : public ::testing::Test {
protected:
    QString savePath() const { return dir.filePath(QStringLiteral("memory.txt")); }

    // Runs one operation to its end (bounded) and returns how it ended.
    std::optional<TransferOutcome> run(TransferDriver& driver, TransferOperation operation, const QString& device)
    {
        driver.setTrafficObserver([this](TransferDriver::Direction direction, const QByteArray& bytes) {
            if (direction == TransferDriver::Direction::Written) {
                written.append(bytes);
                if (onWrite)
                    onWrite(driver_, written.size());
            }
        });
        // Set before start(), which may write the first line itself and so reach the observer that
        // passes this pointer on.
        driver_ = &driver;
        // A refused start gives no outcome, which compares unequal to every real one, so a test
        // expecting an outcome fails.
        if (!driver.start(operation, PortChoice::ofDevice(device)))
            return std::nullopt;
        // A run may already be over when start() returns, as the return to the last user
        // configuration is. Waiting is needed only for one still going on.
        if (driver.isRunning()) {
            QEventLoop loop;
            QObject::connect(&driver, &TransferDriver::runFinished, &loop, &QEventLoop::quit);
            // Ends the wait after a minute if the run hangs; the check below then reports it
            // instead of blocking the whole test program.
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            loop.exec();
            EXPECT_FALSE(driver.isRunning()) << "the run did not end";
        }
        return driver.outcome();
    }

    std::optional<TransferOutcome> runOn(const QStringList& simulatorArguments, TransferOperation operation,
                                         Configuration& target, int replyTimeoutMs = TransferDriver::ReplyTimeoutMs)
    {
        // Declared before the driver and therefore destroyed after it, so the far end of the line
        // outlives the driver. Both are gone on return, and the saved file is what remains of the
        // exchange's memory.
        SimulatorProcess simulator(simulatorArguments);
        if (!simulator.ready())
            return std::nullopt;
        TransferDriver driver(target, display);
        driver.setReplyTimeout(replyTimeoutMs);
        return run(driver, operation, simulator.device());
    }

    // What an exchange that nobody has programmed holds: its memory as it
    // saves it on a return to the last user configuration.
    Memory freshExchangeMemory()
    {
        const QString path = dir.filePath(QStringLiteral("fresh.txt"));
        Configuration unused;
        // An empty result means that the run or the saving failed, so callers assert that it is
        // not empty. The run also adds its own line to `written`.
        if (runOn({u"--save"_s, path}, TransferOperation::ResetLastUser, unused) != TransferOutcome::Completed
            || !waitForFile(path))
            return {};
        return readMemory(path);
    }

    QTemporaryDir dir;
    RecordingDisplay display;
    QByteArrayList written;
    // Called after each written line with the number of lines so far, that line included. May be
    // empty.
    std::function<void(TransferDriver*, qsizetype)> onWrite;
    // Not owned. It is valid only during a run, since runOn() destroys its driver on return.
    TransferDriver* driver_ = nullptr;
};

TEST_F(SerialTransferTest, FullProgrammingRunIsExactOnTheLine)
{
    Configuration config = configurationToSend();
    ASSERT_EQ(runOn({u"--save"_s, savePath()}, TransferOperation::ProgramAll, config), TransferOutcome::Completed);

    // One version query, 32 + 8 + 4 + 255 + 1 = 300 records, and the command that returns the
    // exchange to its user configuration.
    ASSERT_EQ(written.size(), 1 + 300 + 1);
    EXPECT_EQ(written.front(), QByteArray("%00$:\r"));
    EXPECT_EQ(written.back(), QByteArray("%1F$10:\r"));
    // Section, address and length in hexadecimal, then the data. The first PIN record starts
    // "%0504003030$": section 04, address 0030, length 30.
    const QRegularExpression form(QStringLiteral("^%05([0-9A-F]{2})([0-9A-F]{4})([0-9A-F]{2})\\$([0-9A-F]*):\\r$"));
    struct Expected {
        int section, first, step, records, length;
    };
    // PIN addresses start one record in, so record n lies at n * 48 and the last, 255, at 0x2FD0.
    // The system section is a single record of 12 bytes at address 4, so its step is never used.
    const Expected sections[] = {{1, 0x0000, 64, 32, 0x40}, {2, 0x0000, 64, 8, 0x40}, {3, 0x0000, 64, 4, 0x40},
                                 {4, 0x0030, 48, 255, 0x30}, {5, 0x0004, 0, 1, 0x0C}};
    // Starts after the version query and runs on through all sections, which also checks the order
    // in which they are sent.
    int index = 1;
    for (const Expected& s : sections) {
        for (int n = 0; n < s.records; ++n, ++index) {
            const auto match = form.match(QString::fromLatin1(written[index]));
            ASSERT_TRUE(match.hasMatch()) << written[index].constData();
            EXPECT_EQ(match.captured(1).toInt(nullptr, 16), s.section) << index;
            EXPECT_EQ(match.captured(2).toInt(nullptr, 16), s.first + n * s.step) << index;
            EXPECT_EQ(match.captured(3).toInt(nullptr, 16), s.length) << index;
            // Two digits for each byte: a record of 0x40 bytes travels as 128 digits.
            EXPECT_EQ(match.captured(4).size(), 2 * s.length) << index;
        }
    }

    // What the exchange stored is each record's image.
    const Memory memory = readMemory(savePath());
    // The lines were checked for their form only; here the contents are compared with images made
    // from the configuration that was sent.
    for (const WireSection section : {WireSection::Extensions, WireSection::TieLines, WireSection::PaLines,
                                      WireSection::Pins, WireSection::System}) {
        for (int n = 1; n <= sectionLayout(section).records; ++n) {
            const auto key = std::pair{int(section), recordAddress(section, n)};
            ASSERT_TRUE(memory.contains(key)) << int(section) << " " << n;
            EXPECT_EQ(memory[key], hexDigits(recordImage(config, section, n))) << int(section) << " " << n;
        }
    }
    EXPECT_TRUE(display.questions.isEmpty());
}

TEST_F(SerialTransferTest, ObtainRestoresWhatWasProgrammed)
{
    Configuration sent = configurationToSend();
    // Starts with other values for slots and digits than the sent one, so the 4 and 1 expected
    // below can only have come from the exchange.
    Configuration received = fixtures::newConfiguration(1, 0);
    {
        // One simulator serves both runs, because the second has to read what the first one
        // stored.
        SimulatorProcess simulator({});
        ASSERT_TRUE(simulator.ready());
        TransferDriver programmer(sent, display);
        ASSERT_EQ(run(programmer, TransferOperation::ProgramAll, simulator.device()), TransferOutcome::Completed);
        TransferDriver reader(received, display);
        ASSERT_EQ(run(reader, TransferOperation::Obtain, simulator.device()), TransferOutcome::Completed);
    }
    EXPECT_TRUE(display.messages.empty());
    // An obtain ends with its last read: section 05, address 0004, 0C bytes. Unlike a programming
    // run it sends no return command.
    EXPECT_EQ(written.back(), QByteArray("%040500040C$:\r"));

    EXPECT_EQ(received.System.SlotCount, 4);
    EXPECT_EQ(received.System.ExtDigits, 1);
    EXPECT_EQ(received.System.PinIdFlags, sent.System.PinIdFlags);
    EXPECT_EQ(received.System.LoggingFlags, sent.System.LoggingFlags);
    for (int n = 1; n <= Configuration::MaxExtensions; ++n) {
        const ExtensionRecord& a = sent.Extensions[std::size_t(n)];
        const ExtensionRecord& b = received.Extensions[std::size_t(n)];
        EXPECT_EQ(b.Name, a.Name) << n;
        EXPECT_EQ(b.ExtNo, a.ExtNo) << n;
        EXPECT_EQ(b.ClassOfService, a.ClassOfService) << n;
        EXPECT_EQ(b.PinId, a.PinId) << n;
        // Flags are compared as on or off, so the state has to survive the trip but not the exact
        // value that stood for it.
        for (int f = 0; f < ExtensionFeatureCount; ++f)
            EXPECT_EQ(isOn(b.Features[std::size_t(f)]), isOn(a.Features[std::size_t(f)])) << n << " " << f;
        EXPECT_EQ(b.GroupType, a.GroupType) << n;
        EXPECT_EQ(isOn(b.PickUpEnabled), isOn(a.PickUpEnabled)) << n;
        for (int i = FirstMember; i <= LastMember; ++i) {
            EXPECT_EQ(b.GroupMembers[std::size_t(i)], a.GroupMembers[std::size_t(i)]) << n << " " << i;
            EXPECT_EQ(b.PickUpMembers[std::size_t(i)], a.PickUpMembers[std::size_t(i)]) << n << " " << i;
        }
    }
    const TieLineRecord& tie = received.TieLines[1];
    EXPECT_EQ(tie.Name.text(), QStringLiteral("Shore line"));
    EXPECT_TRUE(isOn(tie.Features[TieEnabled]));
    EXPECT_TRUE(isOn(tie.Features[TieFaxActive]));
    EXPECT_EQ(tie.DialType, DialDtmf);
    EXPECT_EQ(tie.IncomingExt1, sent.TieLines[1].IncomingExt1);
    EXPECT_EQ(tie.IncomingExt2, sent.TieLines[1].IncomingExt2);
    EXPECT_EQ(tie.FaxExt, sent.TieLines[1].FaxExt);
    EXPECT_EQ(tie.GroupType, GroupMultipleCallForward);
    EXPECT_EQ(tie.GroupMembers[1], sent.TieLines[1].GroupMembers[1]);
    EXPECT_TRUE(isOn(tie.AccessDigits[3]));
    // The neighbour of the digit that was set; it would be on if the digits came back shifted by
    // one.
    EXPECT_FALSE(isOn(tie.AccessDigits[2]));
    EXPECT_EQ(received.PaLines[2].Name.text(), QStringLiteral("Deck"));
    EXPECT_TRUE(isOn(received.PaLines[2].Enabled));
    EXPECT_TRUE(isOn(received.PaLines[2].AccessDigits[4]));
    for (const int n : {1, 200}) {
        EXPECT_EQ(received.Pins[std::size_t(n)].Name, sent.Pins[std::size_t(n)].Name) << n;
        EXPECT_EQ(received.Pins[std::size_t(n)].PinCode, sent.Pins[std::size_t(n)].PinCode) << n;
        EXPECT_EQ(received.Pins[std::size_t(n)].Features, sent.Pins[std::size_t(n)].Features) << n;
        EXPECT_TRUE(isOn(received.Pins[std::size_t(n)].Enabled)) << n;
    }
    // The switched-off PIN is inactive in the exchange too.
    EXPECT_FALSE(isOn(received.Pins[201].Enabled));
}

TEST_F(SerialTransferTest, SingleSectionRunsWriteOnlyTheirSection)
{
    // The reference for everything a run must leave alone. Each case below starts its own
    // simulator, so the memory before the run is the same.
    const Memory fresh = freshExchangeMemory();
    ASSERT_FALSE(fresh.isEmpty());
    const struct {
        TransferOperation operation;
        WireSection section;
    } cases[] = {{TransferOperation::ExtensionsOnly, WireSection::Extensions},
                 {TransferOperation::TieLinesOnly, WireSection::TieLines},
                 {TransferOperation::PaLinesOnly, WireSection::PaLines},
                 {TransferOperation::PinsOnly, WireSection::Pins},
                 {TransferOperation::SystemOnly, WireSection::System}};
    for (const auto& c : cases) {
        Configuration config = configurationToSend();
        written.clear();
        // Without this the file of the previous case could be read as the result of this one.
        QFile::remove(savePath());
        ASSERT_EQ(runOn({u"--save"_s, savePath()}, c.operation, config), TransferOutcome::Completed)
            << int(c.operation);
        const int records = sectionLayout(c.section).records;
        // The version query and the return command frame a single section too: the tie lines take
        // 1 + 8 + 1 = 10 lines.
        ASSERT_EQ(written.size(), 1 + records + 1) << int(c.operation);
        const Memory memory = readMemory(savePath());
        for (int n = 1; n <= records; ++n) {
            // For the PINs, for example, every record line has to start with "%0504".
            EXPECT_TRUE(written[n].startsWith("%05" + Hex2(int(c.section)))) << int(c.operation) << " " << n;
            EXPECT_EQ(memory.value({int(c.section), recordAddress(c.section, n)}),
                      hexDigits(recordImage(config, c.section, n)))
                << int(c.operation) << " " << n;
        }
        // Every other record is as the exchange held it before.
        for (auto record = fresh.cbegin(); record != fresh.cend(); ++record) {
            // The records of the section just sent were compared above and are meant to differ
            // from the reference.
            if (record.key().first != int(c.section)) {
                EXPECT_EQ(memory.value(record.key()), record.value())
                    << int(c.operation) << " section " << record.key().first << " address " << record.key().second;
            }
        }
        EXPECT_EQ(written.back(), QByteArray("%1F$10:\r"));
    }
}

TEST_F(SerialTransferTest, FactoryResetAfterProgrammingGivesTheFactoryMemory)
{
    const Memory fresh = freshExchangeMemory();
    ASSERT_FALSE(fresh.isEmpty());
    // The same simulator takes all three runs, since the reset has to undo what the first run
    // stored in it.
    SimulatorProcess simulator({u"--save"_s, savePath()});
    ASSERT_TRUE(simulator.ready());
    Configuration config = configurationToSend();
    {
        TransferDriver driver(config, display);
        ASSERT_EQ(run(driver, TransferOperation::ProgramAll, simulator.device()), TransferOutcome::Completed);
    }
    ASSERT_TRUE(waitForFile(savePath()));
    // If programming had changed nothing, the last comparison would hold even without a reset.
    ASSERT_NE(readMemory(savePath()), fresh) << "the programming run changed nothing";

    // The file of the first run has to go, or the wait below would end at once and the old memory
    // would be read.
    QFile::remove(savePath());
    TransferDriver driver(config, display);
    ASSERT_EQ(run(driver, TransferOperation::ResetFactory, simulator.device()), TransferOutcome::Completed);
    // The exchange saves its memory on the return to the user configuration,
    // which now is the factory's.
    ASSERT_EQ(run(driver, TransferOperation::ResetLastUser, simulator.device()), TransferOutcome::Completed);
    ASSERT_TRUE(waitForFile(savePath()));
    EXPECT_EQ(readMemory(savePath()), fresh);
}

TEST_F(SerialTransferTest, VersionsOtherThanOneAreRefused)
{
    // The accepted version is 1, so these are its two neighbours, and each has its own message.
    const struct {
        const char* version;
        UserMessage message;
    } cases[] = {{"00", newEpromMessage()}, {"02", newProgramVersionMessage()}};
    for (const auto& c : cases) {
        Configuration config = configurationToSend();
        written.clear();
        display.messages.clear();
        EXPECT_EQ(runOn({u"--version"_s, QLatin1String(c.version)}, TransferOperation::ProgramAll, config),
                  TransferOutcome::VersionRefused);
        // The version is asked for before anything else is sent. On a refusal not even the return
        // command follows, as nothing has been programmed.
        EXPECT_EQ(written, QByteArrayList{QByteArray("%00$:\r")}) << c.version;
        ASSERT_EQ(display.messages.size(), 1u);
        EXPECT_EQ(display.messages[0].text, c.message.text);
    }
}

TEST_F(SerialTransferTest, RetryAfterTimeOutResendsExactlyTheLastLine)
{
    Configuration config = configurationToSend();
    // One Retry is enough, because only a single command goes unanswered.
    display.retries = 1;
    // Command 2 is the first tie-line write.
    ASSERT_EQ(runOn({u"--fault"_s, u"silent=2"_s}, TransferOperation::TieLinesOnly, config, 300),
              TransferOutcome::Completed);
    EXPECT_EQ(display.questions, QStringList{notRespondingMessage().text});
    // The version query, the first record unanswered, all eight records with the first sent again,
    // and the return command: 11 lines.
    ASSERT_EQ(written.size(), 1 + 1 + 8 + 1);
    EXPECT_EQ(written[1], recordWriteCommand(config, WireSection::TieLines, 1));
    EXPECT_EQ(written[2], written[1]);
    EXPECT_EQ(written[3], recordWriteCommand(config, WireSection::TieLines, 2));
}

TEST_F(SerialTransferTest, NoisyRepliesStillCarryTheRun)
{
    for (const char* fault : {"fe", "garbage", "split=5"}) {
        Configuration config = configurationToSend();
        written.clear();
        QFile::remove(savePath());
        EXPECT_EQ(runOn({u"--fault"_s, QLatin1String(fault), u"--save"_s, savePath()}, TransferOperation::Obtain,
                        config, 1000),
                  TransferOutcome::Completed)
            << fault;
        // The version query and 300 reads. A resend would make the count higher, so the altered
        // replies must each be understood the first time.
        EXPECT_EQ(written.size(), 1 + 300) << fault;
        EXPECT_TRUE(display.questions.isEmpty()) << fault;
    }
}

TEST_F(SerialTransferTest, CrLfLineEndsHideTheNextReply)
{
    Configuration config = configurationToSend();
    // Two Retry answers and then Cancel make three questions, and the Cancel ends the run as not
    // responding.
    display.retries = 2;
    EXPECT_EQ(runOn({u"--fault"_s, u"crlf"_s}, TransferOperation::TieLinesOnly, config, 300),
              TransferOutcome::NotResponding);
    // The version reply is taken; every later reply starts with the LF.
    EXPECT_EQ(display.questions.size(), 3);
    const QByteArray first = recordWriteCommand(config, WireSection::TieLines, 1);
    // The first record is sent once and then again for each Retry. After the Cancel nothing more
    // is written, not even the return command.
    EXPECT_EQ(written, (QByteArrayList{"%00$:\r", first, first, first}));
}

TEST_F(SerialTransferTest, CancelAtEachStage)
{
    {
        SCOPED_TRACE("waiting for the version");
        Configuration config = configurationToSend();
        // The reply is held back for 1000 ms, so a cancel 50 ms after the query falls into the
        // wait for the version.
        onWrite = [](TransferDriver* driver, qsizetype) { QTimer::singleShot(50, driver, [driver] { driver->cancel(); }); };
        EXPECT_EQ(runOn({u"--fault"_s, u"delay=1000"_s}, TransferOperation::ProgramAll, config),
                  TransferOutcome::Cancelled);
        EXPECT_EQ(written, QByteArrayList{QByteArray("%00$:\r")});
    }
    {
        SCOPED_TRACE("programming");
        Configuration config = configurationToSend();
        written.clear();
        QFile::remove(savePath());
        // The cancel goes through a timer of zero, so it runs from the event loop and not from
        // inside the write being reported.
        onWrite = [](TransferDriver* driver, qsizetype count) {
            if (count == 40)
                QTimer::singleShot(0, driver, [driver] { driver->cancel(); });
        };
        EXPECT_EQ(runOn({u"--save"_s, savePath()}, TransferOperation::ProgramAll, config), TransferOutcome::Cancelled);
        // The 40 lines before the cancel, then the return command twice. No further record may
        // slip out between them.
        ASSERT_EQ(written.size(), 42);
        EXPECT_EQ(written[40], QByteArray("%1F$10:\r"));
        EXPECT_EQ(written[41], QByteArray("%1F$10:\r"));
        EXPECT_TRUE(QFile::exists(savePath())) << "the exchange never heard the return command";
    }
    {
        SCOPED_TRACE("obtaining");
        Configuration config = fixtures::newConfiguration(4, 1);
        config.PaLines[1].Name.setText(QStringLiteral("not read"));
        written.clear();
        onWrite = [](TransferDriver* driver, qsizetype count) {
            if (count == 20)
                QTimer::singleShot(0, driver, [driver] { driver->cancel(); });
        };
        EXPECT_EQ(runOn({}, TransferOperation::Obtain, config), TransferOutcome::Cancelled);
        // The version query and 19 reads, all of extensions. Cancelling an obtain adds no line,
        // since the exchange was not changed.
        EXPECT_EQ(written.size(), 20);
        // The run stopped long before the PA lines, so what the configuration held there must be
        // untouched.
        EXPECT_EQ(config.PaLines[1].Name.text(), QStringLiteral("not read"));
    }
    {
        SCOPED_TRACE("at the time-out question");
        Configuration config = configurationToSend();
        written.clear();
        onWrite = nullptr;
        EXPECT_EQ(runOn({u"--fault"_s, u"silent=3"_s}, TransferOperation::ProgramAll, config, 300),
                  TransferOutcome::NotResponding);
        // The version query, the first record and the unanswered second one. The question is
        // answered with Cancel, as no retries are left, and that sends no return command.
        EXPECT_EQ(written.size(), 3);
        EXPECT_FALSE(written.contains(QByteArray("%1F$10:\r")));
    }
}

// The far end of the line disappears (an adapter unplugged, the exchange
// switched off with its USB port): the run ends at once with the port's
// name and the system's reason, instead of a time-out question whose Retry
// would write into a dead port.
TEST_F(SerialTransferTest, PortThatGoesAwayMidRunEndsTheRunAtOnce)
{
    for (const TransferOperation operation : {TransferOperation::ProgramAll, TransferOperation::Obtain}) {
        SCOPED_TRACE(int(operation));
        Configuration config = configurationToSend();
        written.clear();
        display.messages.clear();
        display.questions.clear();
        // Held by pointer so that the hook can destroy it in the middle of the run.
        auto simulator = std::make_unique<SimulatorProcess>(QStringList{});
        ASSERT_TRUE(simulator->ready());
        const QString device = simulator->device();
        TransferDriver driver(config, display);
        // Should a question be asked after all, Retry answers would keep the run going and the
        // checks below would show it.
        display.retries = 5;
        onWrite = [&simulator](TransferDriver*, qsizetype count) {
            if (count == 10)
                simulator.reset();  // the other side of the pty closes
        };
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(run(driver, operation, device), TransferOutcome::LinkFailed);
        // Ending sooner than a reply could time out shows that the failure was noticed from the
        // port itself and not from silence.
        EXPECT_LT(clock.elapsed(), TransferDriver::ReplyTimeoutMs);
        EXPECT_TRUE(display.questions.isEmpty());
        ASSERT_EQ(display.messages.size(), 1u);
        const UserMessage& message = display.messages[0];
        EXPECT_TRUE(message.text.contains(device)) << message.text.toStdString();
        EXPECT_TRUE(message.text.contains(QStringLiteral("has failed (")) ) << message.text.toStdString();
        // The system's reason: the line hung up, or the device refused I/O
        // (never the text of an earlier, unrelated call).
        EXPECT_TRUE(message.text.contains(QStringLiteral("hung up"))
                    || message.text.contains(qt_error_string(EIO)))
            << message.text.toStdString();
        EXPECT_EQ(message.icon, MessageIcon::Exclamation) << message.text.toStdString();
        // Nothing after the failure: no Retry, no return command.
        EXPECT_LE(written.size(), 11);
        EXPECT_FALSE(written.contains(QByteArray("%1F$10:\r")));
        EXPECT_FALSE(driver.isRunning());
        // The hook refers to this pass's simulator but belongs to the fixture, so it is dropped
        // before that variable goes out of scope.
        onWrite = nullptr;
    }
}

// The exchange answers one read only after the time-out and the Retry, and
// then answers the resend as well: both answers name the same record, and
// the run still reads every record once.
TEST_F(SerialTransferTest, LateAnswerAfterTheTimeOutIsNotTakenForTheNextRecord)
{
    // Read without a fault, as the reference for what the disturbed run has to deliver.
    Configuration clean = fixtures::newConfiguration(1, 0);
    ASSERT_EQ(runOn({}, TransferOperation::Obtain, clean), TransferOutcome::Completed);

    Configuration target = fixtures::newConfiguration(1, 0);
    written.clear();
    display.retries = 1;
    // Answered after the first time-out (500 ms), well before the second.
    SimulatorProcess simulator({u"--fault"_s, u"late=20:750"_s});
    ASSERT_TRUE(simulator.ready());
    TransferDriver driver(target, display);
    driver.setReplyTimeout(500);
    ASSERT_EQ(run(driver, TransferOperation::Obtain, simulator.device()), TransferOutcome::Completed);
    EXPECT_EQ(display.questions.size(), 1);
    // The version query, 300 reads and the one resend. The last 1 is not a return command here.
    ASSERT_EQ(written.size(), 1 + 300 + 1);
    // The version query is command 1, so the 20th reads extension 19. Both of its answers belong
    // to that record.
    EXPECT_EQ(written[19], written[20]) << "the 20th command, sent again";
    EXPECT_TRUE(driver.session().readEveryRecord());
    // Had the late answer been taken for the next record, extension 20 would hold the data of 19
    // and those after it could be shifted too.
    for (int n = 1; n <= Configuration::MaxExtensions; ++n)
        EXPECT_EQ(target.Extensions[std::size_t(n)], clean.Extensions[std::size_t(n)]) << n;
    EXPECT_EQ(target.TieLines, clean.TieLines);
    EXPECT_EQ(target.PaLines, clean.PaLines);
    EXPECT_EQ(target.Pins, clean.Pins);
    EXPECT_EQ(target.System, clean.System);
}

// The window closes (and deletes its driver) in the middle of a run.
TEST_F(SerialTransferTest, DeletingTheDriverMidRunEndsItAsCancelDoes)
{
    // Shared by both parts: the obtain below reads what the interrupted programming stored, the
    // version query being followed by 39 records, which cover all 32 extensions.
    SimulatorProcess simulator({u"--save"_s, savePath()});
    ASSERT_TRUE(simulator.ready());
    {
        SCOPED_TRACE("programming");
        Configuration config = configurationToSend();
        auto driver = std::make_unique<TransferDriver>(config, display);
        QEventLoop loop;
        driver->setTrafficObserver([&](TransferDriver::Direction direction, const QByteArray& bytes) {
            if (direction != TransferDriver::Direction::Written)
                return;
            written.append(bytes);
            // The driver is deleted from a timer belonging to the loop, not here, where the driver
            // itself is calling the observer.
            if (written.size() == 40)
                QTimer::singleShot(0, &loop, [&] {
                    driver.reset();
                    loop.quit();
                });
        });
        ASSERT_TRUE(driver->start(TransferOperation::ProgramAll, PortChoice::ofDevice(simulator.device())));
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_FALSE(driver);
        // The same 42 lines as for a cancel at this point: 40 of the run and two return commands,
        // here sent while the driver is being destroyed.
        ASSERT_EQ(written.size(), 42);
        EXPECT_EQ(written[40], QByteArray("%1F$10:\r"));
        EXPECT_EQ(written[41], QByteArray("%1F$10:\r"));
        EXPECT_TRUE(fixtures::waitForFile(savePath())) << "the exchange never heard the return command";
    }
    {
        SCOPED_TRACE("obtaining");
        Configuration config = fixtures::newConfiguration(1, 0);
        config.Extensions[1].GroupType = GroupNone;
        written.clear();
        auto driver = std::make_unique<TransferDriver>(config, display);
        QEventLoop loop;
        driver->setTrafficObserver([&](TransferDriver::Direction direction, const QByteArray& bytes) {
            if (direction != TransferDriver::Direction::Written)
                return;
            written.append(bytes);
            if (written.size() == 35)  // every extension read, two tie lines asked for
                QTimer::singleShot(0, &loop, [&] {
                    driver.reset();
                    loop.quit();
                });
        });
        // The port the deleted driver held is free again.
        ASSERT_TRUE(driver->start(TransferOperation::Obtain, PortChoice::ofDevice(simulator.device())));
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_FALSE(driver);
        // Nothing is added on deletion, as with a cancelled obtain.
        EXPECT_EQ(written.size(), 35);
        // Extension 1 was read: its group members are extension numbers again,
        // not the raw indexes that travel.
        const Configuration sent = configurationToSend();
        const ExtensionRecord& first = sent.Extensions[1];
        EXPECT_EQ(config.Extensions[1].Name, first.Name);
        // The conversion has to be done even though the run never reached its end.
        EXPECT_EQ(config.Extensions[1].GroupMembers, first.GroupMembers);
    }
}

// The end of a run reaches the owner queued: the owner may delete the driver
// in its slot, whatever ended the run.
TEST_F(SerialTransferTest, OwnerMayDeleteTheDriverWhenTheRunEnds)
{
    // Three ways to end: all records written, a time-out answered with Cancel, and a reset that is
    // over before start() returns.
    for (const auto& [fault, operation] : std::vector<std::pair<QString, TransferOperation>>{
             {QString(), TransferOperation::TieLinesOnly},
             {QStringLiteral("silent=2"), TransferOperation::Obtain},
             {QString(), TransferOperation::ResetLastUser}}) {
        SCOPED_TRACE(int(operation));
        Configuration config = configurationToSend();
        SimulatorProcess simulator(fault.isEmpty() ? QStringList{} : QStringList{u"--fault"_s, fault});
        ASSERT_TRUE(simulator.ready());
        auto* driver = new TransferDriver(config, display);
        driver->setReplyTimeout(200);
        QEventLoop loop;
        std::optional<TransferOutcome> ended;
        // For the reset, a direct call would delete the driver while start() is still running in
        // it. Queued, the slot is reached only from loop.exec().
        QObject::connect(driver, &TransferDriver::runFinished, &loop, [&](TransferOutcome outcome) {
            ended = outcome;
            delete driver;
            // Marks the driver as gone, so the delete at the end does nothing on the usual path
            // and frees the driver only if the signal never came.
            driver = nullptr;
            loop.quit();
        });
        ASSERT_TRUE(driver->start(operation, PortChoice::ofDevice(simulator.device())));
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_TRUE(ended);
        EXPECT_EQ(driver, nullptr);
        delete driver;
    }
}

TEST_F(SerialTransferTest, ResetsReachTheExchangeBeforeThePortCloses)
{
    Configuration config;
    SimulatorProcess simulator({u"--save"_s, savePath()});
    ASSERT_TRUE(simulator.ready());
    // The numbered port, named through the environment.
    qputenv("KEELWISE_COM3", simulator.device().toLocal8Bit());
    TransferDriver driver(config, display);
    // This test starts the driver itself instead of through run(), so it needs its own observer to
    // record the lines.
    driver.setTrafficObserver([this](TransferDriver::Direction d, const QByteArray& b) {
        if (d == TransferDriver::Direction::Written)
            written.append(b);
    });
    ASSERT_TRUE(driver.start(TransferOperation::ResetLastUser, PortChoice(3)));
    // The name was needed only while start() opened the port; it is removed at once so that later
    // tests do not see it.
    qunsetenv("KEELWISE_COM3");
    // No event loop has run yet: this command has no reply to wait for, so the run is complete
    // when start() returns.
    EXPECT_EQ(driver.outcome(), TransferOutcome::Completed);
    // A reset is sent without asking for the version first.
    EXPECT_EQ(written, QByteArrayList{QByteArray("%1F$10:\r")});
    // The exchange saves its memory when it takes the command.
    QElapsedTimer clock;
    clock.start();
    // The exchange acts on the command in its own time, so the file is awaited although the run is
    // already over.
    while (!QFile::exists(savePath()) && clock.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_TRUE(QFile::exists(savePath()));
}

TEST_F(SerialTransferTest, UnreachablePortsSendNothing)
{
    Configuration config;
    TransferDriver driver(config, display);
    // A path in the test's own temporary folder, where nothing creates such a file.
    const PortChoice missing = PortChoice::ofDevice(dir.filePath(QStringLiteral("no-such-tty")));
    EXPECT_FALSE(driver.start(TransferOperation::ProgramAll, missing));
    ASSERT_EQ(display.messages.size(), 1u);
    EXPECT_TRUE(display.messages[0].text.startsWith(QStringLiteral("An Error has occurred (")));
    // The exchange's words, then what went wrong and what to do.
    EXPECT_TRUE(display.messages[0].text.contains(QStringLiteral(")\n\nPlease try again\n\nThere is no serial device ")));
    EXPECT_TRUE(display.messages[0].text.contains(QStringLiteral("no-such-tty")));
    EXPECT_EQ(display.messages[0].title, QStringLiteral("KeelWISE"));
    // A start that is refused is not a run, so there is no outcome to report.
    EXPECT_FALSE(driver.outcome());

    // The numbers just outside the valid range of 1 to 8 on either side.
    for (const int port : {0, 9}) {
        display.messages.clear();
        EXPECT_FALSE(driver.start(TransferOperation::ResetFactory, PortChoice(port)));
        ASSERT_EQ(display.messages.size(), 1u);
        EXPECT_EQ(display.messages[0].text, QStringLiteral("An invalid Com Port has been chosen (1 to 8)"));
    }
}

}  // namespace
}  // namespace keelwise
