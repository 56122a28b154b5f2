// The transfer state machine against a scripted host: line assembly, reply
// classification, the operations' sequences, Cancel and the time-out.
#include "ScriptedHost.h"

#include "link/LinkMessages.h"
#include "link/TransferSession.h"
#include "link/LineFormat.h"
#include "link/RecordImages.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using linktest::ScriptedHost;

// An accepted version reply, ended by the carriage return that closes a line. The session hands
// the reply back through versionReply() without that last character, which is why later tests
// compare with chopped(1).
const QByteArray VersionOk = "!0000001\r";

// Answers like a well-behaved exchange whose memory holds `memory`.
std::function<QByteArray(const QByteArray&)> exchangeAnswering(const Configuration& memory,
                                                               QByteArray version = "01")
{
    // The configuration is captured by reference and its records are encoded when a request comes
    // in. It must outlive the responder, and a change made after this call still shows in the
    // replies. The version is copied.
    return [&memory, version](const QByteArray& line) -> QByteArray {
        if (line == VersionRequestLine)
            return "!00000" + version + "\r";
        // An acknowledgement repeats just the two section digits of the write, so "%0502..." gives
        // "!0502". It carries no record number: two acknowledgements within one section look the
        // same.
        if (line.startsWith("%05"))
            return "!05" + line.mid(3, 2) + "\r";
        // A read reply echoes the section, the address and the two digits after it, then one
        // filler character, then the record's image in hex. For the first extension the echoed
        // part is "01000040", and the image starts at the thirteenth character.
        if (line.startsWith("%04")) {
            // Both lookups are dereferenced without a test, so a read line must name an existing
            // section and, outside System, an address that belongs to a record. System has the
            // single record 1 and its address is not looked up.
            const auto section = *sectionFromNumber(hexValue(line.mid(3, 2)));
            const int address = hexValue(line.mid(5, 4));
            const int record = section == WireSection::System ? 1 : *recordFromAddress(section, address);
            return "!04" + line.mid(3, 8) + "0" + hexDigits(recordImage(memory, section, record)) + "\r";
        }
        // An empty reply means silence: the host queues nothing for it, so pump() runs dry and a
        // session that waits for an answer stays waiting.
        return {};
    };
}

// The parts of a configuration that a transfer reads or writes.
bool sameRecords(const Configuration& a, const Configuration& b)
{
    // These five members are the whole comparison; a difference elsewhere in the configuration
    // goes unnoticed by the tests that rely on this.
    return a.System == b.System && a.Extensions == b.Extensions && a.TieLines == b.TieLines
        && a.PaLines == b.PaLines && a.Pins == b.Pins;
}

// Gives each test two configurations: `config`, which the session sends from or receives into, and
// `exchange`, which stands for the far end's memory once a test passes it to exchangeAnswering().
// Both are built alike, so a test that wants to see data arrive has to change one of them first.
class TransferSessionTest : public ::testing::Test {
protected:
    Configuration config = fixtures::newConfiguration(4, 1);
    Configuration exchange = fixtures::newConfiguration(4, 1);
    ScriptedHost host;
    // Declared last so that it is destroyed first. The session works on `config` and `host` by
    // reference, and destroying it in mid-run still makes host calls, so both must outlive it.
    TransferSession session{config, host};

    // Starts a run and feeds it replies until the queue is empty. It reaches the end only if the
    // responder answers each timed command; with a reply held back it returns while the run still
    // waits. A failed start leaves this helper, not the calling test, so callers check the outcome
    // themselves.
    void runToEnd(TransferOperation operation)
    {
        ASSERT_TRUE(session.start(operation));
        host.pump(session);
    }
    qsizetype countWritten(const QByteArray& line) const { return host.written.count(line); }
};

// Walks through the written lines with one running index: 0 is the version request, 1 to 299 are
// the records of the four larger sections, 300 is the System write and 301 the final command.
TEST_F(TransferSessionTest, FullProgrammingRunWritesEverySectionInOrder)
{
    host.responder = exchangeAnswering(exchange);
    runToEnd(TransferOperation::ProgramAll);

    ASSERT_EQ(host.outcome, TransferOutcome::Completed);
    // Version request, 32 + 8 + 4 + 255 + 1 writes, then the untimed final.
    ASSERT_EQ(host.written.size(), 1 + 300 + 1);
    EXPECT_EQ(host.written.front(), VersionRequestLine);
    // Starts past the version request and is raised by each comparison, so a missing or extra line
    // shifts all that follow and shows at the first record out of place.
    int index = 1;
    for (const WireSection section : {WireSection::Extensions, WireSection::TieLines, WireSection::PaLines,
                                      WireSection::Pins}) {
        for (int n = 1; n <= sectionLayout(section).records; ++n)
            EXPECT_EQ(host.written[index++], recordWriteCommand(config, section, n)) << int(section) << " " << n;
    }
    EXPECT_EQ(host.written[index++], recordWriteCommand(config, WireSection::System, 1));
    EXPECT_EQ(host.written[index], ReturnToLastUserLine);
    // One start for each of the 302 lines except the last: the final command expects no reply and
    // so starts no timer.
    EXPECT_EQ(host.timerStarts, 301);
    EXPECT_FALSE(host.timerArmed);
    EXPECT_EQ(host.portCloses, 1);
    // The host notes how many lines were written at the moment of closing. Equality with the final
    // count shows that the final command went out before the close and nothing after it.
    EXPECT_EQ(host.closedAfterWrites, host.written.size());

    EXPECT_EQ(host.operations, (QStringList{u"Checking versions of helmCentral and keelWISE"_s,
                                            u"Sending new configuration..."_s}));
    // The first entry is the empty text that clears the section display while the version is being
    // checked.
    EXPECT_EQ(host.sections, (QStringList{u""_s, u"Extensions"_s, u"Ties"_s, u"PAs"_s, u"PINs"_s, u"System"_s}));
    // The gauge stays at 100 % from the last PIN on, then drops to 0.
    ASSERT_GE(host.gauge.size(), 3u);
    // The total here is 32 + 8 + 4 + 255 = 299 and leaves System out. The first record is 0.3 %,
    // shown as 0; the last PIN is 299 of 299, and the System write, 300 of 299, still shows as
    // 100.
    EXPECT_EQ(host.gauge[0], 0);  // 1 of 299
    EXPECT_EQ(host.gauge[host.gauge.size() - 3], 100);
    EXPECT_EQ(host.gauge[host.gauge.size() - 2], 100);
    EXPECT_EQ(host.gauge.back(), 0);
    EXPECT_EQ(session.progressCount(), 300);
}

// Runs each one-section operation on a session and host of its own, so counts start at zero in
// each round. The System row is the odd one: a single write against a total of 100.
TEST_F(TransferSessionTest, SingleSectionRunsStopAfterTheirSection)
{
    const struct {
        TransferOperation operation;
        WireSection section;
        int writes;
        int total;
    } cases[] = {
        {TransferOperation::ExtensionsOnly, WireSection::Extensions, 32, 32},
        {TransferOperation::TieLinesOnly, WireSection::TieLines, 8, 8},
        {TransferOperation::PaLinesOnly, WireSection::PaLines, 4, 4},
        {TransferOperation::PinsOnly, WireSection::Pins, 255, 255},
        {TransferOperation::SystemOnly, WireSection::System, 1, 100},
    };
    for (const auto& c : cases) {
        ScriptedHost runHost;
        runHost.responder = exchangeAnswering(exchange);
        TransferSession run(config, runHost);
        ASSERT_TRUE(run.start(c.operation));
        runHost.pump(run);
        EXPECT_EQ(runHost.outcome, TransferOutcome::Completed) << int(c.operation);
        ASSERT_EQ(runHost.written.size(), 1 + c.writes + 1) << int(c.operation);
        // The version request takes index 0, so a record's number is also its index in the written
        // lines.
        for (int n = 1; n <= c.writes; ++n)
            EXPECT_EQ(runHost.written[n], recordWriteCommand(config, c.section, n)) << int(c.operation) << " " << n;
        EXPECT_EQ(runHost.written.back(), ReturnToLastUserLine);
        EXPECT_EQ(run.progressTotal(), c.total);
        EXPECT_EQ(runHost.sections.back(), QString::fromLatin1(sectionLayout(c.section).label));
    }
}

// PIN n lies at n times hex 30: record 1 at 0030, record 2 at 0060, and record 255 at 255 * 48 =
// 12240, which is hex 2FD0. The "04" before the address is the section number.
TEST_F(TransferSessionTest, PinsGoToTheirAddresses)
{
    host.responder = exchangeAnswering(exchange);
    runToEnd(TransferOperation::PinsOnly);
    ASSERT_EQ(host.written.size(), 257);
    EXPECT_TRUE(host.written[1].startsWith("%0504003030$"));
    EXPECT_TRUE(host.written[2].startsWith("%0504006030$"));
    EXPECT_TRUE(host.written[255].startsWith("%05042FD030$"));
}

// No responder is set, so the replies are given by hand and the state between the write and its
// acknowledgement can be looked at. The gauge is already full there although the run is not over.
TEST_F(TransferSessionTest, SystemOnlyShowsFullGaugeAsSoonAsItsWriteIsSent)
{
    ASSERT_TRUE(session.start(TransferOperation::SystemOnly));
    session.received(VersionOk);
    ASSERT_EQ(host.written.size(), 2);
    EXPECT_EQ(host.gauge.back(), 100);
    EXPECT_TRUE(session.isRunning());
    session.received("!0505\r");
    EXPECT_EQ(host.outcome, TransferOutcome::Completed);
}

// Gives the exchange values that differ from the local ones in several sections, reads everything
// and checks that they replaced the local values. Fields that refer to other extensions are
// compared too, since they must come back as the same extension numbers.
TEST_F(TransferSessionTest, ObtainRestoresTheExchangeConfiguration)
{
    exchange.Extensions[4].GroupType = GroupHunt;
    // The members are listed out of numerical order on purpose or not, they must come back in
    // these same places, which the comparison of the whole array below checks.
    exchange.Extensions[4].GroupMembers = {0, exchange.Extensions[9].ExtNo, exchange.Extensions[2].ExtNo, 0, 0, 0, 0, 0, 0};
    exchange.Extensions[4].Name.setText(QStringLiteral("Bridge"));
    exchange.TieLines[3].IncomingExt1 = exchange.Extensions[12].ExtNo;
    exchange.Pins[9].Enabled = FlagOn;
    exchange.Pins[9].PinCode = 4711;
    exchange.System.PinIdFlags = 3;
    exchange.System.LoggingFlags = 9;
    // Fills in local names that the run has to overwrite; without them a record that was never
    // stored could pass for one that was.
    for (int n = 1; n <= 8; ++n)
        config.Extensions[std::size_t(n)].Name.setText(QStringLiteral("old"));

    host.responder = exchangeAnswering(exchange);
    runToEnd(TransferOperation::Obtain);

    ASSERT_EQ(host.outcome, TransferOutcome::Completed);
    ASSERT_EQ(host.written.size(), 1 + 300);  // no final command after reading
    EXPECT_EQ(host.written[1], recordReadCommand(WireSection::Extensions, 1));
    EXPECT_EQ(host.written.back(), recordReadCommand(WireSection::System, 1));
    EXPECT_EQ(host.operations.back(), QStringLiteral("Getting current configuration..."));
    EXPECT_EQ(host.portCloses, 1);
    // With unmixed extension numbers nothing is reported; the next test shows the case that does
    // bring up a message.
    EXPECT_TRUE(host.messages.empty());

    EXPECT_EQ(config.Extensions[4].Name.text(), QStringLiteral("Bridge"));
    EXPECT_EQ(config.Extensions[4].GroupMembers, exchange.Extensions[4].GroupMembers);
    EXPECT_EQ(config.TieLines[3].IncomingExt1, exchange.Extensions[12].ExtNo);
    EXPECT_EQ(config.Pins[9].PinCode, 4711);
    EXPECT_EQ(config.System.PinIdFlags, 3);
    EXPECT_EQ(config.System.LoggingFlags, 9);
    EXPECT_EQ(config.System.SlotCount, exchange.System.SlotCount);
    EXPECT_EQ(config.System.ExtDigits, 1);
    for (int n = 1; n <= Configuration::MaxExtensions; ++n)
        EXPECT_EQ(config.Extensions[std::size_t(n)].ExtNo, exchange.Extensions[std::size_t(n)].ExtNo);
}

// One extension gets a number that does not fit the numbering of the others. The message is
// information only: the run still completes, and the digit count stays at 1.
TEST_F(TransferSessionTest, ObtainWithMixedNumberingShowsTheMessage)
{
    exchange.Extensions[1].ExtNo = 23;
    host.responder = exchangeAnswering(exchange);
    runToEnd(TransferOperation::Obtain);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, mixedNumberingMessage().text);
    EXPECT_EQ(config.System.ExtDigits, 1);
    EXPECT_EQ(host.outcome, TransferOutcome::Completed);
}

// Only version 01 lets the run go on. A lower number, a reply that is too short and one with a
// non-digit all lead to the EPROM message; a higher number leads to the program version message. A
// refusal sends no further line, not even the return command.
TEST_F(TransferSessionTest, VersionCheck)
{
    const struct {
        QByteArray reply;
        std::optional<UserMessage> message;
    } cases[] = {
        {"!0000001\r", std::nullopt},
        {"!0000000\r", newEpromMessage()},
        {"!0000002\r", newProgramVersionMessage()},
        {"!000\r", newEpromMessage()},
        {"!00000x1\r", newEpromMessage()},
    };
    for (const auto& c : cases) {
        ScriptedHost runHost;
        TransferSession run(config, runHost);
        ASSERT_TRUE(run.start(TransferOperation::ProgramAll));
        run.received(c.reply);
        if (!c.message) {
            EXPECT_TRUE(run.isRunning()) << c.reply.constData();
            // The version request and the first record's write: an accepted reply sends the next
            // command from within received(), without another call.
            EXPECT_EQ(runHost.written.size(), 2);
            continue;
        }
        EXPECT_EQ(runHost.outcome, TransferOutcome::VersionRefused) << c.reply.constData();
        ASSERT_EQ(runHost.messages.size(), 1u);
        EXPECT_EQ(runHost.messages[0].text, c.message->text);
        EXPECT_EQ(runHost.messages[0].title, QStringLiteral("keelWISE"));
        EXPECT_EQ(runHost.messages[0].icon, MessageIcon::Stop);
        EXPECT_EQ(runHost.written.size(), 1);  // nothing after the version request
        EXPECT_FALSE(runHost.timerArmed);
    }
}

// Input may be cut anywhere. A piece without a carriage return is kept until the rest comes, and a
// piece with several line ends is worked through line by line.
TEST_F(TransferSessionTest, LinesAreAssembledFromAnyPieces)
{
    ASSERT_TRUE(session.start(TransferOperation::TieLinesOnly));
    // Version reply and the first acknowledgement in one piece.
    session.received("!0000001\r");
    session.received("!05");
    EXPECT_EQ(host.written.size(), 2);
    // This finishes the line begun with "!05" and brings a second one. The first acknowledgement
    // sends record 2 before the second is looked at, so the second counts for record 2 and record
    // 3 goes out: four lines in all.
    session.received("02\r!0502\r");
    EXPECT_EQ(host.written.size(), 4);
    EXPECT_EQ(host.written[3], recordWriteCommand(config, WireSection::TieLines, 3));
    EXPECT_TRUE(host.timerArmed);
}

// A line that does not answer the outstanding command must neither move the run on nor stop the
// timer, or a lost reply would never lead to the time-out question.
TEST_F(TransferSessionTest, RepliesThatDoNotAnswerTheCommandKeepTheTimeOutArmed)
{
    ASSERT_TRUE(session.start(TransferOperation::TieLinesOnly));
    session.received(VersionOk);
    ASSERT_EQ(host.written.size(), 2);
    const QByteArray ignored[] = {
        "!FE\r",            // FE: no action
        "\n!0502\r",        // after a CR LF line end the LF leads the line
        "noise\r",          // not a reply
        "!0509\r",          // section outside 1..5
        "!0501\r",          // another section
        "!0402004040\r",    // read data in a programming run
        "!0000001\r",       // a version reply mid-run
        "!33\r",            // unknown code
    };
    for (const QByteArray& line : ignored) {
        session.received(line);
        EXPECT_TRUE(host.timerArmed) << line.constData();
        EXPECT_EQ(host.written.size(), 2) << line.constData();
    }
    // The right acknowledgement still works after all the ignored lines, so none of them left
    // characters behind or changed the command being waited for.
    session.received("!0502\r");
    EXPECT_EQ(host.written.size(), 3);
}

// Neither bad reply is stored or counted as an answer. The read stays outstanding until the
// time-out, and Retry asks for the same record again.
TEST_F(TransferSessionTest, ShortOrMisaddressedReadRepliesAreReadAgainOnRetry)
{
    ASSERT_TRUE(session.start(TransferOperation::Obtain));
    session.received(VersionOk);
    const QByteArray request = recordReadCommand(WireSection::Extensions, 1);
    ASSERT_EQ(host.written.back(), request);
    const QByteArray image = hexDigits(extensionImage(exchange, 1));
    session.received("!0401000040 " + image.chopped(1) + "\r");  // one digit short
    // Extension records lie hex 40 apart, so address 0800 is 2048 / 64 = 32 records past the
    // first. That is one beyond the last of the 32 extensions.
    session.received("!0401080040 " + image + "\r");             // record 33
    EXPECT_TRUE(host.timerArmed);
    EXPECT_EQ(host.written.size(), 2);

    host.answers.push_back(TimeoutAnswer::Retry);
    session.replyTimedOut();
    EXPECT_EQ(host.written.size(), 3);
    EXPECT_EQ(host.written.back(), request);
    session.received("!0401000040 " + image + "\r");
    EXPECT_EQ(host.written.back(), recordReadCommand(WireSection::Extensions, 2));
    EXPECT_EQ(config.Extensions[1].ExtNo, exchange.Extensions[1].ExtNo);
}

// Three lines have gone out by the first time-out: the version request and extensions 1 and 2. Two
// Retry answers add copies of the third at indexes 3 and 4; Cancel then ends the run with
// NotResponding, an outcome kept apart from Cancelled.
TEST_F(TransferSessionTest, TimeOutRetryResendsTheLastLineAndCancelEndsQuietly)
{
    ASSERT_TRUE(session.start(TransferOperation::ProgramAll));
    session.received(VersionOk);
    session.received("!0501\r");
    const QByteArray last = host.written.back();
    ASSERT_EQ(last, recordWriteCommand(config, WireSection::Extensions, 2));

    // Taken from the front, one for each question. Once the queue is empty the host answers Cancel
    // by itself.
    host.answers = {TimeoutAnswer::Retry, TimeoutAnswer::Retry, TimeoutAnswer::Cancel};
    session.replyTimedOut();
    session.replyTimedOut();
    ASSERT_EQ(host.written.size(), 5);
    EXPECT_EQ(host.written[3], last);
    EXPECT_EQ(host.written[4], last);
    EXPECT_TRUE(host.timerArmed);
    session.replyTimedOut();
    EXPECT_EQ(host.questions.size(), 3);
    EXPECT_EQ(host.questions[0], notRespondingMessage().text);
    EXPECT_EQ(host.outcome, TransferOutcome::NotResponding);
    EXPECT_EQ(host.written.size(), 5);  // no return-to-last command
    EXPECT_EQ(countWritten(ReturnToLastUserLine), 0);
    EXPECT_FALSE(host.timerArmed);

    // A stray timer event after the end does nothing.
    session.replyTimedOut();
    EXPECT_EQ(host.questions.size(), 3);
}

// The host runs `whileAsking` before it returns the answer, so received() is entered while
// replyTimedOut() is still on the stack. When the answer arrives, the command it was about is no
// longer the outstanding one.
TEST_F(TransferSessionTest, LateReplyDuringTheQuestionIsNotAnsweredTwice)
{
    ASSERT_TRUE(session.start(TransferOperation::TieLinesOnly));
    session.received(VersionOk);
    host.whileAsking = [this] { session.received("!0502\r"); };
    host.answers = {TimeoutAnswer::Retry};
    session.replyTimedOut();
    // The late acknowledgement sent record 2; Retry must not send it again.
    ASSERT_EQ(host.written.size(), 3);
    EXPECT_EQ(host.written[2], recordWriteCommand(config, WireSection::TieLines, 2));
    EXPECT_TRUE(host.timerArmed);
    EXPECT_TRUE(session.isRunning());
}

// Nothing has been programmed during the version check, so there is nothing to take back and no
// reply worth waiting for. The version reply that comes afterwards finds no run and is dropped.
TEST_F(TransferSessionTest, CancelDuringTheVersionCheckEndsAtOnce)
{
    ASSERT_TRUE(session.start(TransferOperation::ProgramAll));
    session.cancel();
    EXPECT_EQ(host.outcome, TransferOutcome::Cancelled);
    EXPECT_FALSE(host.timerArmed);
    EXPECT_EQ(host.written, QByteArrayList{VersionRequestLine});
    session.received(VersionOk);
    EXPECT_EQ(host.written.size(), 1);
}

// The cases stop a run at different places: among the extensions, in the tie lines (33
// acknowledgements are 32 extensions and one tie line), and with the last write, System,
// outstanding. In each, Cancel waits for that write's acknowledgement and then sends the return
// command twice.
TEST_F(TransferSessionTest, CancelDuringProgrammingReturnsTheExchangeToItsLastConfiguration)
{
    const struct {
        TransferOperation operation;
        int acksBeforeCancel;
    } cases[] = {{TransferOperation::ProgramAll, 3},
                 {TransferOperation::ProgramAll, 33},
                 {TransferOperation::ProgramAll, 299},
                 {TransferOperation::PinsOnly, 10},
                 {TransferOperation::SystemOnly, 0}};
    for (const auto& c : cases) {
        ScriptedHost stepHost;
        TransferSession stepped(config, stepHost);
        ASSERT_TRUE(stepped.start(c.operation));
        stepped.received(VersionOk);
        for (int i = 0; i < c.acksBeforeCancel; ++i) {
            const QByteArray last = stepHost.written.back();
            // Builds the acknowledgement from the section digits of the latest write, so the loop
            // crosses from one section to the next without knowing where the border lies.
            stepped.received("!05" + last.mid(3, 2) + "\r");
        }
        const qsizetype before = stepHost.written.size();
        stepped.cancel();
        EXPECT_TRUE(stepped.isRunning());  // acted on at the next step
        stepped.received("!05" + stepHost.written.back().mid(3, 2) + "\r");
        EXPECT_EQ(stepHost.outcome, TransferOutcome::Cancelled) << int(c.operation) << " " << c.acksBeforeCancel;
        // Exactly two more lines than at the moment of Cancel: both are the return command, and no
        // further record was sent.
        ASSERT_EQ(stepHost.written.size(), before + 2);
        EXPECT_EQ(stepHost.written[before], ReturnToLastUserLine);
        EXPECT_EQ(stepHost.written[before + 1], ReturnToLastUserLine);
        EXPECT_EQ(stepHost.portCloses, 1);
        EXPECT_EQ(stepHost.gauge.back(), 0);
    }
}

TEST_F(TransferSessionTest, CancelDuringObtainKeepsWhatWasReceived)
{
    exchange.Extensions[1].Name.setText(QStringLiteral("Received"));
    exchange.Extensions[1].GroupType = GroupHunt;
    exchange.Extensions[1].GroupMembers = {0, exchange.Extensions[2].ExtNo, 0, 0, 0, 0, 0, 0, 0};
    config.Extensions[2].Name.setText(QStringLiteral("Kept"));
    config.TieLines[1].IncomingExt1 = 23;
    const auto answer = exchangeAnswering(exchange);

    ASSERT_TRUE(session.start(TransferOperation::Obtain));
    session.received(VersionOk);
    session.cancel();
    session.received(answer(host.written.back()));

    EXPECT_EQ(host.outcome, TransferOutcome::Cancelled);
    EXPECT_EQ(host.written.size(), 2);  // no further read, no final command
    EXPECT_EQ(config.Extensions[1].Name.text(), QStringLiteral("Received"));
    // The group member comes through although the member's own record, extension 2, is never read
    // in this run.
    EXPECT_EQ(config.Extensions[1].GroupMembers[1], exchange.Extensions[2].ExtNo);
    EXPECT_EQ(config.Extensions[2].Name.text(), QStringLiteral("Kept"));
    EXPECT_EQ(config.TieLines[1].IncomingExt1, 23);
    EXPECT_EQ(host.portCloses, 1);
}

// A reset skips the version check, sends one line and finishes inside start() without a timer.
// That is why no reply is delivered here, and why the gauge goes straight from 100 to 0.
TEST_F(TransferSessionTest, ResetsWriteTheirCommandWithoutWaiting)
{
    const struct {
        TransferOperation operation;
        QByteArray line;
        QString text;
    } cases[] = {
        {TransferOperation::ResetFactory, ResetToFactoryLine, u"Resetting to factory configuration..."_s},
        {TransferOperation::ResetLastUser, ReturnToLastUserLine, u"Resetting to Last User configuration..."_s},
    };
    for (const auto& c : cases) {
        ScriptedHost runHost;
        TransferSession run(config, runHost);
        ASSERT_TRUE(run.start(c.operation));
        EXPECT_EQ(runHost.written, QByteArrayList{c.line});
        EXPECT_EQ(runHost.operations, QStringList{c.text});
        EXPECT_EQ(runHost.gauge, (std::vector<int>{100, 0}));
        EXPECT_EQ(runHost.timerStarts, 0);
        EXPECT_EQ(runHost.portCloses, 1);
        EXPECT_EQ(runHost.outcome, TransferOutcome::Completed);
    }
}

// Uses one session for two runs, leaving behind half a line and a set transferStarted() flag. The
// flag outlives the end of a run and is cleared by the next start.
TEST_F(TransferSessionTest, EveryRunStartsClean)
{
    ASSERT_TRUE(session.start(TransferOperation::ExtensionsOnly));
    session.received(VersionOk);
    session.received("!05");  // half a line left over
    host.answers.push_back(TimeoutAnswer::Cancel);
    session.replyTimedOut();
    ASSERT_EQ(host.outcome, TransferOutcome::NotResponding);
    EXPECT_TRUE(session.transferStarted());

    ASSERT_TRUE(session.start(TransferOperation::ExtensionsOnly));
    EXPECT_FALSE(session.transferStarted());
    session.received("0000001\r");  // would complete the old "!05" as "!050000001"
    // Both runs write to the same host, so the count goes on: version request and first extension
    // from the first run, then the second run's version request. The leftover characters must not
    // have added a fourth line.
    EXPECT_EQ(host.written.size(), 3);
    session.received(VersionOk);
    EXPECT_EQ(host.written.size(), 4);

    // Cancel in the second run's version check acts at once again.
    ScriptedHost again;
    // The first run of this session gets past the version check, the second is cancelled within
    // it. If the earlier progress were still remembered, Cancel would wait for a reply and the
    // session would still be running at the end.
    TransferSession second(config, again);
    ASSERT_TRUE(second.start(TransferOperation::ExtensionsOnly));
    second.received(VersionOk);
    again.answers.push_back(TimeoutAnswer::Cancel);
    second.replyTimedOut();
    ASSERT_TRUE(second.start(TransferOperation::ExtensionsOnly));
    second.cancel();
    EXPECT_FALSE(second.isRunning());
}

// A refused start writes nothing. The second start, made while an obtain is under way, leaves that
// run alone as well: its version request remains the only line.
TEST_F(TransferSessionTest, InvalidOperationsAndOverlappingStartsAreRefused)
{
    EXPECT_FALSE(session.start(TransferOperation::Idle));
    EXPECT_FALSE(session.start(TransferOperation(10)));
    EXPECT_TRUE(host.written.isEmpty());
    ASSERT_TRUE(session.start(TransferOperation::Obtain));
    EXPECT_FALSE(session.start(TransferOperation::ProgramAll));
    EXPECT_EQ(host.written.size(), 1);
}

// Inputs arriving inside the display calls, as they do under a message box
// or while progress lets pending input run.
class HostCallTest : public TransferSessionTest {
protected:
    // The lines a clean run writes, and how many display calls it makes.
    struct CleanRun {
        QByteArrayList written;
        int displayCalls = 0;
        Configuration config;
    };
    // Produces the undisturbed result that the tests below compare with. It works on its own copy
    // of `config`, so it can be called for one operation after another without changing where the
    // next one starts from.
    CleanRun cleanRun(TransferOperation operation)
    {
        CleanRun clean{{}, 0, config};
        ScriptedHost cleanHost;
        cleanHost.responder = exchangeAnswering(exchange);
        TransferSession run(clean.config, cleanHost);
        EXPECT_TRUE(run.start(operation));
        cleanHost.pump(run);
        EXPECT_EQ(cleanHost.outcome, TransferOutcome::Completed);
        clean.written = cleanHost.written;
        clean.displayCalls = cleanHost.displayCalls;
        return clean;
    }
};

// The nine operations that start() accepts; Idle is left out because it is refused.
const TransferOperation EveryOperation[] = {
    TransferOperation::ProgramAll,    TransferOperation::Obtain,         TransferOperation::ResetFactory,
    TransferOperation::ResetLastUser, TransferOperation::ExtensionsOnly, TransferOperation::TieLinesOnly,
    TransferOperation::PaLinesOnly,   TransferOperation::PinsOnly,       TransferOperation::SystemOnly};

// Runs each operation with a hook that re-enters the session from inside the display calls, then
// expects the same lines and the same records as in the clean run. A second reaction to one reply
// would show as an extra line.
TEST_F(HostCallTest, RepeatedRepliesAndTimeOutsInsideHostCallsChangeNothing)
{
    exchange.Extensions[3].ExtNo = 23;  // the system reply shows the mixed-numbering message
    for (const TransferOperation operation : EveryOperation) {
        SCOPED_TRACE(int(operation));
        const CleanRun clean = cleanRun(operation);
        Configuration target = config;
        ScriptedHost runHost;
        QByteArray lastReply;
        const auto answer = exchangeAnswering(exchange);
        // Keeps a copy of each answer so that the hook can deliver it a second time. A line
        // without an answer makes the copy empty, and the hook then delivers nothing new.
        runHost.responder = [&](const QByteArray& line) { return lastReply = answer(line); };
        TransferSession run(target, runHost);
        // Inside every display call: the last reply once more, anything the
        // exchange has sent meanwhile, and the time-out firing.
        runHost.during = [&](linktest::HostCall) {
            run.received(lastReply);
            // This may take replies that the outer pump() was about to deliver. The outer loop
            // tests the queue again on each turn, so it simply finds them gone.
            runHost.pump(run);
            run.replyTimedOut();
        };
        ASSERT_TRUE(run.start(operation));
        runHost.pump(run);
        EXPECT_EQ(runHost.outcome, TransferOutcome::Completed);
        EXPECT_EQ(runHost.finishes, 1);
        EXPECT_EQ(runHost.written, clean.written);
        // The time-out fired inside the display calls must not put a question to the user, since
        // the session is still busy with a step and not waiting for the exchange.
        EXPECT_TRUE(runHost.questions.isEmpty());
        EXPECT_EQ(runHost.writesAfterClose, 0);
        EXPECT_TRUE(sameRecords(target, clean.config));
    }
}

// Whatever ends a run (or destroys the session) inside any display call of
// it, the run ends once and nothing is written after the port closes.
TEST_F(HostCallTest, RunsEndOnceWhateverEndsThemInsideAHostCall)
{
    enum class Ending { PortFailed, Cancel, Destroyed };
    const UserMessage failure{QStringLiteral("port gone"), QString(), MessageIcon::Exclamation};
    for (const TransferOperation operation : EveryOperation) {
        const CleanRun clean = cleanRun(operation);
        for (const Ending ending : {Ending::PortFailed, Ending::Cancel, Ending::Destroyed}) {
            for (int at = 1; at <= clean.displayCalls; ++at) {
                SCOPED_TRACE(::testing::Message() << int(operation) << " ending " << int(ending) << " at call " << at);
                Configuration target = config;
                ScriptedHost runHost;
                runHost.responder = exchangeAnswering(exchange);
                // Held by pointer so that the hook can destroy the session while one of its own
                // methods is still on the stack.
                auto run = std::make_unique<TransferSession>(target, runHost);
                qsizetype writtenAtEnding = -1;
                bool programmingStarted = false;
                int callsAfterDestroy = -1;
                runHost.during = [&](linktest::HostCall) {
                    // Makes the hook act once. Ending the run can itself cause display calls, such
                    // as the message of a failed port, and those have higher numbers and fall
                    // through here.
                    if (runHost.displayCalls != at || !run)
                        return;
                    // Taken before the run is ended, so that lines written by the ending itself
                    // count as written after it.
                    writtenAtEnding = runHost.written.size();
                    switch (ending) {
                    case Ending::PortFailed:
                        run->portFailed(failure);
                        break;
                    case Ending::Cancel:
                        run->cancel();
                        break;
                    case Ending::Destroyed:
                        // Has to be read before reset(), because the answer comes from the session
                        // that is about to go.
                        programmingStarted = run->transferStarted() && isProgrammingOperation(operation);
                        run.reset();
                        // Adds up the host's counters right after the destructor, whose own calls
                        // are thereby included. The same sum is taken again at the end: any host
                        // call made later by a method returning into the destroyed session would
                        // make the two differ.
                        callsAfterDestroy = runHost.displayCalls + int(runHost.written.size()) + runHost.portCloses
                                            + runHost.finishes + runHost.timerStarts;
                        break;
                    }
                };
                ASSERT_TRUE(run->start(operation));
                // Written out instead of using pump(), which takes a reference to the session and
                // would go on using it. Here the pointer is tested before each delivery.
                while (run && !runHost.pending.empty()) {
                    const QByteArray chars = runHost.pending.front();
                    runHost.pending.pop_front();
                    run->received(chars);
                }
                // Still -1 if the hook never reached its call, in which case the checks below
                // would say nothing about the ending.
                ASSERT_GE(writtenAtEnding, 0);
                EXPECT_EQ(runHost.finishes, 1);
                EXPECT_LE(runHost.portCloses, 1);
                EXPECT_EQ(runHost.writesAfterClose, 0);
                EXPECT_FALSE(runHost.timerArmed);
                const QByteArrayList after = runHost.written.mid(writtenAtEnding);
                switch (ending) {
                case Ending::PortFailed:
                    EXPECT_EQ(runHost.outcome, TransferOutcome::LinkFailed);
                    EXPECT_TRUE(after.isEmpty());
                    EXPECT_EQ(runHost.messages.back().text, failure.text);
                    break;
                case Ending::Cancel:
                    // Acted on at once or at the next step (the command of the
                    // step under way still goes), never as another end.
                    EXPECT_TRUE(runHost.outcome == TransferOutcome::Cancelled
                                || runHost.outcome == TransferOutcome::Completed);
                    // At most the command of the step under way and the return command twice.
                    EXPECT_LE(after.size(), 3);
                    break;
                case Ending::Destroyed:
                    EXPECT_EQ(runHost.outcome, TransferOutcome::Cancelled);
                    EXPECT_EQ(callsAfterDestroy, runHost.displayCalls + int(runHost.written.size())
                                                     + runHost.portCloses + runHost.finishes + runHost.timerStarts);
                    // As Cancel: a started programming run returns the exchange
                    // to its last configuration, twice.
                    if (programmingStarted) {
                        EXPECT_EQ(runHost.written.count(ReturnToLastUserLine), 2);
                    }
                    if (!isResetOperation(operation)) {
                        // Each line written from the ending on has to be the return command. No
                        // lines at all also passes, as when a run is destroyed during its version
                        // check.
                        EXPECT_EQ(after.count(ReturnToLastUserLine), after.size());
                    }
                    break;
                }
            }
        }
    }
}

// The reply to the last command arrives while its time-out question is
// open and ends the run there; the answer Retry then writes nothing.
TEST_F(HostCallTest, ReplyInsideTheTimeOutQuestionThatEndsTheRun)
{
    for (const TransferOperation operation : {TransferOperation::ProgramAll, TransferOperation::Obtain,
                                              TransferOperation::ExtensionsOnly, TransferOperation::SystemOnly}) {
        SCOPED_TRACE(int(operation));
        const CleanRun clean = cleanRun(operation);
        // A programming run ends with an untimed command, so its last timed one is second from the
        // end; an obtain ends with a timed read. For a full programming run that is index 302 - 2
        // = 300, the System write, and for a full obtain 301 - 1 = 300, the System read.
        const QByteArray lastTimed = clean.written[clean.written.size() - (isProgrammingOperation(operation) ? 2 : 1)];
        Configuration target = config;
        ScriptedHost runHost;
        QByteArray held;
        const auto answer = exchangeAnswering(exchange);
        // Answers everything but the last timed command. That reply is put aside, so pump() runs
        // dry with the session still waiting, which the isRunning() check confirms.
        runHost.responder = [&](const QByteArray& line) -> QByteArray {
            if (line == lastTimed) {
                held = answer(line);
                return {};
            }
            return answer(line);
        };
        TransferSession run(target, runHost);
        // Acts on the time-out question alone. The host calls the hook before it takes the answer
        // from its queue, so the run has already ended when Retry is returned.
        runHost.during = [&](linktest::HostCall call) {
            if (call == linktest::HostCall::Timeout)
                run.received(held);
        };
        runHost.answers = {TimeoutAnswer::Retry};
        ASSERT_TRUE(run.start(operation));
        runHost.pump(run);
        ASSERT_TRUE(run.isRunning());
        run.replyTimedOut();
        EXPECT_EQ(runHost.outcome, TransferOutcome::Completed);
        EXPECT_EQ(runHost.finishes, 1);
        EXPECT_EQ(runHost.written, clean.written);
        EXPECT_EQ(runHost.writesAfterClose, 0);
        EXPECT_FALSE(runHost.timerArmed);
        EXPECT_TRUE(sameRecords(target, clean.config));
    }
}

// The answer to one read comes after its time-out and Retry; then the
// answer to the resend comes as well. Only the record asked for counts.
TEST_F(TransferSessionTest, LateReadReplyAfterARetryIsNotTakenForTheNextRecord)
{
    // Gives each extension a number of its own, 201 to 232, so that a record stored in the wrong
    // place shows up in the comparison at the end.
    for (int n = 1; n <= 32; ++n)
        exchange.Extensions[std::size_t(n)].ExtNo = std::int16_t(200 + n);
    exchange.System.SlotCount = 4;
    const auto answer = exchangeAnswering(exchange);
    const QByteArray late = recordReadCommand(WireSection::Extensions, 5);
    QByteArray held;
    host.responder = [&](const QByteArray& line) -> QByteArray {
        // Holds back the first answer only: once `held` is filled, the resent request is answered
        // as usual.
        if (line == late && held.isEmpty()) {
            held = answer(line);
            return {};
        }
        return answer(line);
    };
    ASSERT_TRUE(session.start(TransferOperation::Obtain));
    host.pump(session);
    ASSERT_EQ(host.written.back(), late);
    const int counter = session.recordCounter();

    host.answers = {TimeoutAnswer::Retry};
    session.replyTimedOut();
    ASSERT_EQ(host.written.back(), late);
    // The late answer, then the answer to the resend, both for record 5.
    session.received(held);
    // Accepting the late answer sends the request for record 6, whose reply is queued behind the
    // reply to the resend. The front of the queue is therefore the second answer for record 5.
    EXPECT_EQ(host.written.back(), recordReadCommand(WireSection::Extensions, 6));
    session.received(host.pending.front());
    // Taken off by hand because it was delivered by hand; the pump() further down then goes on
    // with the real answer for record 6.
    host.pending.pop_front();
    EXPECT_EQ(session.recordCounter(), counter + 1) << "the repeated answer counted as record 6";
    EXPECT_EQ(host.written.back(), recordReadCommand(WireSection::Extensions, 6));
    EXPECT_TRUE(host.timerArmed);

    host.pump(session);
    EXPECT_EQ(host.outcome, TransferOutcome::Completed);
    EXPECT_TRUE(session.readEveryRecord());
    EXPECT_EQ(session.recordsRead(), 32 + 8 + 4 + 255 + 1);
    for (int n = 1; n <= 32; ++n)
        EXPECT_EQ(config.Extensions[std::size_t(n)].ExtNo, 200 + n) << n;
}

// The first two replies carry an image of the right length, so it is the address alone that rules
// them out. Record 2 starts at hex 0040, and 0001 lies inside record 1 without being its start.
TEST_F(TransferSessionTest, ReadRepliesForAnyOtherRecordAreIgnored)
{
    const QByteArray image = hexDigits(extensionImage(exchange, 1));
    const QByteArray pinImageDigits = hexDigits(pinImage(exchange, 1));
    ASSERT_TRUE(session.start(TransferOperation::Obtain));
    session.received(VersionOk);
    const QByteArray others[] = {
        "!0401004040 " + image + "\r",  // record 2 instead of 1
        "!0401000140 " + image + "\r",  // an address inside record 1, not its own
        "!0404003030 " + pinImageDigits + "\r",  // a PIN reply in the extensions section
    };
    for (const QByteArray& reply : others) {
        session.received(reply);
        EXPECT_EQ(host.written.size(), 2) << reply.left(12).constData();
        EXPECT_EQ(session.recordsRead(), 0);
        EXPECT_TRUE(host.timerArmed);
    }
    session.received("!0401000040 " + image + "\r");
    EXPECT_EQ(session.recordsRead(), 1);
    EXPECT_EQ(host.written.back(), recordReadCommand(WireSection::Extensions, 2));
}

// Each command has its own count of resends: it starts again at 0 when a
// reply moves the run on.
TEST_F(TransferSessionTest, ResendsAreCountedPerCommand)
{
    host.responder = exchangeAnswering(exchange);
    ASSERT_TRUE(session.start(TransferOperation::TieLinesOnly));
    host.pump(session);
    ASSERT_EQ(host.outcome, TransferOutcome::Completed);

    ScriptedHost lossy;
    TransferSession run(config, lossy);
    const auto answer = exchangeAnswering(exchange);
    int commands = 0;
    lossy.responder = [&](const QByteArray& line) -> QByteArray {
        ++commands;
        return commands % 3 == 2 ? QByteArray() : answer(line);  // every third command lost
    };
    lossy.answers = std::deque<TimeoutAnswer>(20, TimeoutAnswer::Retry);
    ASSERT_TRUE(run.start(TransferOperation::TieLinesOnly));
    int losses = 0;
    while (run.isRunning()) {
        lossy.pump(run);
        // The last pump() may have finished the run; a time-out after that would count as a loss
        // without causing a resend.
        if (!run.isRunning())
            break;
        EXPECT_EQ(run.resendsOfCommand(), 0);
        run.replyTimedOut();
        ++losses;
        EXPECT_EQ(run.resendsOfCommand(), 1);
        // Stops a run that makes no progress, which would otherwise keep this loop going until the
        // prepared answers run out.
        ASSERT_LT(losses, 20);
    }
    EXPECT_EQ(lossy.outcome, TransferOutcome::Completed);
    EXPECT_GE(losses, 3);
    EXPECT_EQ(lossy.written.size() - losses, host.written.size());
}


// A run limited to some records: the version check, those records in the
// usual section order (the sections with none skipped), the finishing step.
TEST_F(TransferSessionTest, ProgrammingASelectionWritesOnlyThoseRecords)
{
    config.Extensions[17].Name.setText(QStringLiteral("Radio room"));
    const struct {
        RecordSelection only;
        QStringList sections;
        std::vector<int> gauge;
    } cases[] = {
        {{{WireSection::Pins, 9}, {WireSection::Extensions, 17}, {WireSection::Extensions, 3}},
         {u""_s, u"Extensions"_s, u"PINs"_s},
         {33, 67, 100, 0}},
        {{{WireSection::System, 1}, {WireSection::TieLines, 2}}, {u""_s, u"Ties"_s, u"System"_s}, {50, 100, 0}},
    };
    for (const auto& c : cases) {
        ScriptedHost runHost;
        runHost.responder = exchangeAnswering(exchange);
        TransferSession run(config, runHost);
        ASSERT_TRUE(run.start(TransferOperation::ProgramAll, {c.only}));
        runHost.pump(run);

        EXPECT_EQ(runHost.outcome, TransferOutcome::Completed);
        QByteArrayList expected{VersionRequestLine};
        // Walking through the selection itself gives the expected order, whatever order it was
        // written in above: extension 3, extension 17, then PIN 9.
        for (const RecordRef& ref : c.only)
            expected << recordWriteCommand(config, ref.section, ref.record);
        expected << ReturnToLastUserLine;
        EXPECT_EQ(runHost.written, expected);
        EXPECT_EQ(runHost.sections, c.sections);
        EXPECT_EQ(runHost.gauge, c.gauge);
        // Counts each selected record, System included. This differs from a run without a
        // selection, where System is not part of the 299 and a System run has a total of 100.
        EXPECT_EQ(run.progressTotal(), int(c.only.size()));
        EXPECT_EQ(run.tally().recordsWritten, std::vector<RecordRef>(c.only.begin(), c.only.end()));
        EXPECT_EQ(run.versionReply(), VersionOk.chopped(1));
    }
}

// Cancel comes while extension 17 is outstanding. Its acknowledgement is still taken and the
// record appears in the tally; PIN 9 is never sent.
TEST_F(TransferSessionTest, CancelDuringASelectionReturnsTheExchangeToItsLastConfiguration)
{
    const RecordSelection only{{WireSection::Extensions, 3}, {WireSection::Extensions, 17}, {WireSection::Pins, 9}};
    ASSERT_TRUE(session.start(TransferOperation::ProgramAll, {only}));
    session.received(VersionOk);
    session.received("!0501\r");
    session.cancel();
    session.received("!0501\r");

    EXPECT_EQ(host.outcome, TransferOutcome::Cancelled);
    EXPECT_EQ(host.written, (QByteArrayList{VersionRequestLine, recordWriteCommand(config, WireSection::Extensions, 3),
                                            recordWriteCommand(config, WireSection::Extensions, 17),
                                            ReturnToLastUserLine, ReturnToLastUserLine}));
    EXPECT_EQ(session.tally().recordsWritten,
              (std::vector<RecordRef>{{WireSection::Extensions, 3}, {WireSection::Extensions, 17}}));
    EXPECT_EQ(host.portCloses, 1);
    EXPECT_EQ(host.gauge.back(), 0);
}

// An obtain of some records reads those and no other, decodes them and
// keeps their images as they came; a full obtain keeps every image.
TEST_F(TransferSessionTest, ObtainingASelectionReadsOnlyThoseRecordsAndKeepsTheirImages)
{
    exchange.Extensions[2].Name.setText(QStringLiteral("Bridge"));
    exchange.Extensions[3].Name.setText(QStringLiteral("Not asked"));
    exchange.TieLines[5].Name.setText(QStringLiteral("Shore"));
    exchange.System.LoggingFlags = LoggingIncoming;
    host.responder = exchangeAnswering(exchange);
    const RecordSelection only{{WireSection::System, 1}, {WireSection::TieLines, 5}, {WireSection::Extensions, 2}};
    ASSERT_TRUE(session.start(TransferOperation::Obtain, {only}));
    host.pump(session);

    ASSERT_EQ(host.outcome, TransferOutcome::Completed);
    EXPECT_EQ(host.written, (QByteArrayList{VersionRequestLine, recordReadCommand(WireSection::Extensions, 2),
                                            recordReadCommand(WireSection::TieLines, 5),
                                            recordReadCommand(WireSection::System, 1)}));
    EXPECT_EQ(config.Extensions[2].Name.text(), QStringLiteral("Bridge"));
    // Extension 3 was changed on the exchange but not selected, so the local name must not have
    // picked up the change.
    EXPECT_NE(config.Extensions[3].Name.text(), QStringLiteral("Not asked"));
    EXPECT_EQ(config.TieLines[5].Name.text(), QStringLiteral("Shore"));
    EXPECT_EQ(config.System.LoggingFlags, LoggingIncoming);
    EXPECT_EQ(session.recordsRead(), 3);
    EXPECT_TRUE(session.readEveryRecord());
    RecordImageMap expected;
    for (const RecordRef& ref : only)
        expected[ref] = recordImage(exchange, ref.section, ref.record);
    EXPECT_EQ(session.tally().imagesRead, expected);
    EXPECT_EQ(session.versionReply(), VersionOk.chopped(1));

    // Assigns a new state to the same object, because the session keeps its reference to it. This
    // clears the counters and also the responder, which must be set again before the next run.
    host = ScriptedHost{};
    host.responder = exchangeAnswering(exchange);
    runToEnd(TransferOperation::Obtain);
    // Exactly 300, the records of this run: the tally starts afresh with each run, and the images
    // of the selection before it are not added.
    EXPECT_EQ(session.tally().imagesRead.size(), 300u);
    EXPECT_EQ(session.tally().imagesRead.at({WireSection::Pins, 255}), recordImage(exchange, WireSection::Pins, 255));
}

// Straight on from a transfer that has just checked the version: the run
// begins with its first record, and Cancel waits for the write outstanding
// as in any run under way.
TEST_F(TransferSessionTest, ARunAfterTheVersionCheckBeginsWithItsFirstRecord)
{
    const RecordSelection only{{WireSection::Extensions, 3}, {WireSection::Pins, 9}};
    // The second option tells the session that the version is already known. The first write then
    // goes out within start(), and versionReply() stays empty since no version was asked for.
    ASSERT_TRUE(session.start(TransferOperation::ProgramAll, {only, true}));
    EXPECT_EQ(host.written, QByteArrayList{recordWriteCommand(config, WireSection::Extensions, 3)});
    EXPECT_EQ(host.operations, QStringList{u"Sending new configuration..."_s});
    EXPECT_EQ(host.sections, QStringList{u"Extensions"_s});
    EXPECT_TRUE(host.timerArmed);
    session.cancel();
    // With a write outstanding Cancel has to wait, even though this is the first command of the
    // run; only a version check can be left at once.
    EXPECT_TRUE(session.isRunning());
    session.received("!0501\r");
    EXPECT_EQ(host.outcome, TransferOutcome::Cancelled);
    EXPECT_EQ(host.written, (QByteArrayList{recordWriteCommand(config, WireSection::Extensions, 3),
                                            ReturnToLastUserLine, ReturnToLastUserLine}));
    EXPECT_TRUE(session.versionReply().isEmpty());

    host = ScriptedHost{};
    host.responder = exchangeAnswering(exchange);
    // No selection at all means every record, so 300 reads are sent and the version request is
    // missing from the usual 301 lines.
    ASSERT_TRUE(session.start(TransferOperation::Obtain, {std::nullopt, true}));
    host.pump(session);
    EXPECT_EQ(host.outcome, TransferOutcome::Completed);
    ASSERT_EQ(host.written.size(), 300);
    EXPECT_EQ(host.written.front(), recordReadCommand(WireSection::Extensions, 1));
}

// A selection with nothing in the operation's sections is refused, and
// nothing is sent.
TEST_F(TransferSessionTest, SelectionsWithNothingToTransferAreRefused)
{
    const RecordSelection none;
    const RecordSelection extension{{WireSection::Extensions, 3}};
    const RecordSelection outside{{WireSection::Extensions, 33}, {WireSection::System, 2}, {WireSection::Pins, 0}};
    EXPECT_FALSE(session.start(TransferOperation::ProgramAll, {none}));
    EXPECT_FALSE(session.start(TransferOperation::Obtain, {outside}));
    EXPECT_FALSE(session.start(TransferOperation::PinsOnly, {extension}));
    EXPECT_FALSE(session.start(TransferOperation::ResetLastUser, {extension}));
    EXPECT_TRUE(host.written.isEmpty());
    EXPECT_FALSE(session.isRunning());
    // The refusals before this must leave the session idle, so that a valid start still succeeds.
    EXPECT_TRUE(session.start(TransferOperation::ExtensionsOnly, {extension}));
}

// The records an obtain decoded tell "records came" from "nothing came",
// however the run ended: the document counts a run as received by it.
enum class RunEnd { Completes, CancelPressed, CancelThenNoReply, TimeOutCancelled, PortFails, VersionRefused };

// One way for a run to end and what should be left of it. `recordsBeforeTheEnd` does not count the
// version reply: 0 lets that reply through and no record, and -1 holds back even that.
struct DecodedCase {
    const char* name;
    TransferOperation operation;
    int recordsBeforeTheEnd;  // read replies given before the run is ended
    RunEnd end;
    TransferOutcome outcome;
    int recordsRead;
};

// The test library finds this by the argument's type, so it must stay in the same namespace as
// DecodedCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const DecodedCase& c, std::ostream* os)
{
    *os << c.name;
}

class DecodedRecordsTest : public TransferSessionTest, public ::testing::WithParamInterface<DecodedCase> {};

// Lets a full obtain bring the count to 300, then ends a second run of the same session in the way
// the case asks for. Only records decoded in the second run may be counted.
TEST_P(DecodedRecordsTest, CountsWhatTheRunDecoded)
{
    const DecodedCase c = GetParam();
    // A run before it, so that its count does not carry over.
    host.responder = exchangeAnswering(exchange);
    runToEnd(TransferOperation::Obtain);
    ASSERT_EQ(session.recordsRead(), 300);
    host = ScriptedHost{};

    const auto answer = exchangeAnswering(exchange, c.end == RunEnd::VersionRefused ? "02" : "01");
    int replies = 0;
    // The first reply is the version, hence the 1 added to the record count. A full obtain needs
    // 301 replies, so 1000 never cuts one short.
    const int limit = c.end == RunEnd::Completes ? 1000 : 1 + c.recordsBeforeTheEnd;
    host.responder = [&](const QByteArray& line) { return ++replies <= limit ? answer(line) : QByteArray(); };
    ASSERT_TRUE(session.start(c.operation));
    host.pump(session);
    switch (c.end) {
    case RunEnd::Completes:
    case RunEnd::VersionRefused:
        break;
    case RunEnd::CancelPressed:
        // The reply to the read outstanding still comes, and is taken.
        session.cancel();
        // Delivered by hand because the responder has reached its limit. This adds one record to
        // those already read, except when Cancel came during the version check: that run is over
        // and the reply is ignored.
        session.received(answer(host.written.back()));
        break;
    // Cancel waits for the outstanding read, but its reply never comes. The time-out question then
    // ends the run, so the outcome is NotResponding and not Cancelled.
    case RunEnd::CancelThenNoReply:
        session.cancel();
        host.answers = {TimeoutAnswer::Cancel};
        session.replyTimedOut();
        break;
    case RunEnd::TimeOutCancelled:
        host.answers = {TimeoutAnswer::Cancel};
        session.replyTimedOut();
        break;
    case RunEnd::PortFails:
        session.portFailed(UserMessage{QStringLiteral("gone"), QString(), MessageIcon::Exclamation});
        break;
    }
    ASSERT_FALSE(session.isRunning());
    EXPECT_EQ(host.outcome, c.outcome);
    EXPECT_EQ(session.recordsRead(), c.recordsRead);
    if (c.operation == TransferOperation::Obtain) {
        // Holds for a run that read all 300 records. It is checked for obtains only, as the other
        // operations read none.
        EXPECT_EQ(session.readEveryRecord(), c.recordsRead == 300);
    }
}

// For the tie-line case, 35 replies are 32 extensions and three tie lines; the reply taken after
// Cancel is the fourth and makes 36. In the time-out case, 40 replies end exactly with the last
// tie line, and the unanswered read after them is not counted. The names become part of the test
// names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Ends, DecodedRecordsTest,
    ::testing::Values(
        DecodedCase{"ObtainCompletes", TransferOperation::Obtain, 0, RunEnd::Completes, TransferOutcome::Completed,
                    300},
        DecodedCase{"CancelDuringTheVersionCheck", TransferOperation::Obtain, -1, RunEnd::CancelPressed,
                    TransferOutcome::Cancelled, 0},
        DecodedCase{"CancelBeforeTheFirstRecordCame", TransferOperation::Obtain, 0, RunEnd::CancelThenNoReply,
                    TransferOutcome::NotResponding, 0},
        DecodedCase{"CancelAfterTheFirstRecord", TransferOperation::Obtain, 0, RunEnd::CancelPressed,
                    TransferOutcome::Cancelled, 1},
        DecodedCase{"CancelInTheTieLines", TransferOperation::Obtain, 35, RunEnd::CancelPressed,
                    TransferOutcome::Cancelled, 36},
        DecodedCase{"TimeOutCancelledAfterSomeRecords", TransferOperation::Obtain, 40, RunEnd::TimeOutCancelled,
                    TransferOutcome::NotResponding, 40},
        DecodedCase{"PortFailsAfterSomeRecords", TransferOperation::Obtain, 3, RunEnd::PortFails,
                    TransferOutcome::LinkFailed, 3},
        DecodedCase{"VersionRefused", TransferOperation::Obtain, 0, RunEnd::VersionRefused,
                    TransferOutcome::VersionRefused, 0},
        DecodedCase{"ProgrammingReadsNothing", TransferOperation::ProgramAll, 0, RunEnd::Completes,
                    TransferOutcome::Completed, 0},
        DecodedCase{"ResetReadsNothing", TransferOperation::ResetFactory, 0, RunEnd::Completes,
                    TransferOutcome::Completed, 0}),
    [](const ::testing::TestParamInfo<DecodedCase>& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
}  // namespace keelwise
