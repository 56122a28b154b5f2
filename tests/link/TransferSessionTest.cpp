// The transfer state machine against a scripted host: line assembly, reply
// classification, the operations' sequences, Cancel and the time-out.
#include "ScriptedHost.h"

#include "link/LinkMessages.h"
#include "link/TransferSession.h"
#include "link/WireEncoding.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace keelwise {
namespace {

using linktest::ScriptedHost;

const QByteArray VersionOk = "!0000001\r";

// Answers like a well-behaved exchange whose memory holds `memory`.
std::function<QByteArray(const QByteArray&)> exchangeAnswering(const Configuration& memory,
                                                               QByteArray version = "01")
{
    return [&memory, version](const QByteArray& line) -> QByteArray {
        if (line == VersionRequestLine)
            return "!00000" + version + "\r";
        if (line.startsWith("%05"))
            return "!05" + line.mid(3, 2) + "\r";
        if (line.startsWith("%04")) {
            const auto section = *sectionFromNumber(hexValue(line.mid(3, 2)));
            const int address = hexValue(line.mid(5, 4));
            const int record = section == WireSection::System ? 1 : *recordFromAddress(section, address);
            return "!04" + line.mid(3, 8) + "0" + hexDigits(recordImage(memory, section, record)) + "\r";
        }
        return {};
    };
}

class TransferSessionTest : public ::testing::Test {
protected:
    Configuration config = fixtures::newConfiguration(4, 1);
    Configuration exchange = fixtures::newConfiguration(4, 1);
    ScriptedHost host;
    TransferSession session{config, host};

    void runToEnd(int operation)
    {
        ASSERT_TRUE(session.start(operation));
        host.pump(session);
    }
    qsizetype countWritten(const QByteArray& line) const { return host.written.count(line); }
};

TEST_F(TransferSessionTest, FullProgrammingRunWritesEverySectionInOrder)
{
    host.responder = exchangeAnswering(exchange);
    runToEnd(TransferProgramAll);

    ASSERT_EQ(host.outcome, TransferOutcome::Completed);
    // Version request, 32 + 8 + 4 + 255 + 1 writes, then the untimed final.
    ASSERT_EQ(host.written.size(), 1 + 300 + 1);
    EXPECT_EQ(host.written.front(), VersionRequestLine);
    int index = 1;
    for (const WireSection section : {WireSection::Extensions, WireSection::TieLines, WireSection::PaLines,
                                      WireSection::Pins}) {
        for (int n = 1; n <= sectionLayout(section).records; ++n)
            EXPECT_EQ(host.written[index++], recordWriteCommand(config, section, n)) << int(section) << " " << n;
    }
    EXPECT_EQ(host.written[index++], recordWriteCommand(config, WireSection::System, 1));
    EXPECT_EQ(host.written[index], ReturnToLastUserLine);
    EXPECT_EQ(host.timerStarts, 301);
    EXPECT_FALSE(host.timerArmed);
    EXPECT_EQ(host.portCloses, 1);
    EXPECT_EQ(host.closedAfterWrites, host.written.size());

    EXPECT_EQ(host.operations, (QStringList{"Checking versions of helmCentral and keelWISE",
                                            "Sending new configuration..."}));
    EXPECT_EQ(host.sections, (QStringList{"", "Extensions", "Ties", "PAs", "PINs", "System"}));
    // The gauge stays at 100 % from the last PIN on, then drops to 0.
    ASSERT_GE(host.gauge.size(), 3u);
    EXPECT_EQ(host.gauge[0], 0);  // 1 of 299
    EXPECT_EQ(host.gauge[host.gauge.size() - 3], 100);
    EXPECT_EQ(host.gauge[host.gauge.size() - 2], 100);
    EXPECT_EQ(host.gauge.back(), 0);
    EXPECT_EQ(session.progressCount(), 300);
}

TEST_F(TransferSessionTest, SingleSectionRunsStopAfterTheirSection)
{
    const struct {
        int operation;
        WireSection section;
        int writes;
        int total;
    } cases[] = {
        {TransferExtensionsOnly, WireSection::Extensions, 32, 32},
        {TransferTieLinesOnly, WireSection::TieLines, 8, 8},
        {TransferPaLinesOnly, WireSection::PaLines, 4, 4},
        {TransferPinsOnly, WireSection::Pins, 255, 255},
        {TransferSystemOnly, WireSection::System, 1, 100},
    };
    for (const auto& c : cases) {
        ScriptedHost runHost;
        runHost.responder = exchangeAnswering(exchange);
        TransferSession run(config, runHost);
        ASSERT_TRUE(run.start(c.operation));
        runHost.pump(run);
        EXPECT_EQ(runHost.outcome, TransferOutcome::Completed) << c.operation;
        ASSERT_EQ(runHost.written.size(), 1 + c.writes + 1) << c.operation;
        for (int n = 1; n <= c.writes; ++n)
            EXPECT_EQ(runHost.written[n], recordWriteCommand(config, c.section, n)) << c.operation << " " << n;
        EXPECT_EQ(runHost.written.back(), ReturnToLastUserLine);
        EXPECT_EQ(run.progressTotal(), c.total);
        EXPECT_EQ(runHost.sections.back(), QString::fromLatin1(sectionLayout(c.section).label));
    }
}

TEST_F(TransferSessionTest, PinsGoToTheirAddresses)
{
    host.responder = exchangeAnswering(exchange);
    runToEnd(TransferPinsOnly);
    ASSERT_EQ(host.written.size(), 257);
    EXPECT_TRUE(host.written[1].startsWith("%0504003030$"));
    EXPECT_TRUE(host.written[2].startsWith("%0504006030$"));
    EXPECT_TRUE(host.written[255].startsWith("%05042FD030$"));
}

TEST_F(TransferSessionTest, SystemOnlyShowsFullGaugeAsSoonAsItsWriteIsSent)
{
    ASSERT_TRUE(session.start(TransferSystemOnly));
    session.received(VersionOk);
    ASSERT_EQ(host.written.size(), 2);
    EXPECT_EQ(host.gauge.back(), 100);
    EXPECT_TRUE(session.isRunning());
    session.received("!0505\r");
    EXPECT_EQ(host.outcome, TransferOutcome::Completed);
}

TEST_F(TransferSessionTest, ObtainRestoresTheExchangeConfiguration)
{
    exchange.Extensions[4].GroupType = GroupHunt;
    exchange.Extensions[4].GroupMembers = {0, exchange.Extensions[9].ExtNo, exchange.Extensions[2].ExtNo, 0, 0, 0, 0, 0, 0};
    exchange.Extensions[4].Name.setText(QStringLiteral("Bridge"));
    exchange.TieLines[3].IncomingExt1 = exchange.Extensions[12].ExtNo;
    exchange.Pins[9].Enabled = FlagOn;
    exchange.Pins[9].PinCode = 4711;
    exchange.System.PinIdFlags = 3;
    exchange.System.LoggingFlags = 9;
    for (int n = 1; n <= 8; ++n)
        config.Extensions[std::size_t(n)].Name.setText(QStringLiteral("old"));

    host.responder = exchangeAnswering(exchange);
    runToEnd(TransferObtain);

    ASSERT_EQ(host.outcome, TransferOutcome::Completed);
    ASSERT_EQ(host.written.size(), 1 + 300);  // no final command after reading
    EXPECT_EQ(host.written[1], recordReadCommand(WireSection::Extensions, 1));
    EXPECT_EQ(host.written.back(), recordReadCommand(WireSection::System, 1));
    EXPECT_EQ(host.operations.back(), QStringLiteral("Getting current configuration..."));
    EXPECT_EQ(host.portCloses, 1);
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

TEST_F(TransferSessionTest, ObtainWithMixedNumberingShowsTheMessage)
{
    exchange.Extensions[1].ExtNo = 23;
    host.responder = exchangeAnswering(exchange);
    runToEnd(TransferObtain);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, mixedNumberingMessage().text);
    EXPECT_EQ(config.System.ExtDigits, 1);
    EXPECT_EQ(host.outcome, TransferOutcome::Completed);
}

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
        ASSERT_TRUE(run.start(TransferProgramAll));
        run.received(c.reply);
        if (!c.message) {
            EXPECT_TRUE(run.isRunning()) << c.reply.constData();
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

TEST_F(TransferSessionTest, LinesAreAssembledFromAnyPieces)
{
    ASSERT_TRUE(session.start(TransferTieLinesOnly));
    // Version reply and the first acknowledgement in one piece.
    session.received("!0000001\r");
    session.received("!05");
    EXPECT_EQ(host.written.size(), 2);
    session.received("02\r!0502\r");
    EXPECT_EQ(host.written.size(), 4);
    EXPECT_EQ(host.written[3], recordWriteCommand(config, WireSection::TieLines, 3));
    EXPECT_TRUE(host.timerArmed);
}

TEST_F(TransferSessionTest, RepliesThatDoNotAnswerTheCommandKeepTheTimeOutArmed)
{
    ASSERT_TRUE(session.start(TransferTieLinesOnly));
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
    session.received("!0502\r");
    EXPECT_EQ(host.written.size(), 3);
}

TEST_F(TransferSessionTest, ShortOrMisaddressedReadRepliesAreReadAgainOnRetry)
{
    ASSERT_TRUE(session.start(TransferObtain));
    session.received(VersionOk);
    const QByteArray request = recordReadCommand(WireSection::Extensions, 1);
    ASSERT_EQ(host.written.back(), request);
    const QByteArray image = hexDigits(extensionImage(exchange, 1));
    session.received("!0401000040 " + image.chopped(1) + "\r");  // one digit short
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

TEST_F(TransferSessionTest, TimeOutRetryResendsTheLastLineAndCancelEndsQuietly)
{
    ASSERT_TRUE(session.start(TransferProgramAll));
    session.received(VersionOk);
    session.received("!0501\r");
    const QByteArray last = host.written.back();
    ASSERT_EQ(last, recordWriteCommand(config, WireSection::Extensions, 2));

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

TEST_F(TransferSessionTest, LateReplyDuringTheQuestionIsNotAnsweredTwice)
{
    ASSERT_TRUE(session.start(TransferTieLinesOnly));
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

TEST_F(TransferSessionTest, CancelDuringTheVersionCheckEndsAtOnce)
{
    ASSERT_TRUE(session.start(TransferProgramAll));
    session.cancel();
    EXPECT_EQ(host.outcome, TransferOutcome::Cancelled);
    EXPECT_FALSE(host.timerArmed);
    EXPECT_EQ(host.written, QByteArrayList{VersionRequestLine});
    session.received(VersionOk);
    EXPECT_EQ(host.written.size(), 1);
}

TEST_F(TransferSessionTest, CancelDuringProgrammingReturnsTheExchangeToItsLastConfiguration)
{
    const struct {
        int operation;
        int acksBeforeCancel;
    } cases[] = {{TransferProgramAll, 3}, {TransferProgramAll, 33}, {TransferProgramAll, 299},
                 {TransferPinsOnly, 10}, {TransferSystemOnly, 0}};
    for (const auto& c : cases) {
        ScriptedHost stepHost;
        TransferSession stepped(config, stepHost);
        ASSERT_TRUE(stepped.start(c.operation));
        stepped.received(VersionOk);
        for (int i = 0; i < c.acksBeforeCancel; ++i) {
            const QByteArray last = stepHost.written.back();
            stepped.received("!05" + last.mid(3, 2) + "\r");
        }
        const qsizetype before = stepHost.written.size();
        stepped.cancel();
        EXPECT_TRUE(stepped.isRunning());  // acted on at the next step
        stepped.received("!05" + stepHost.written.back().mid(3, 2) + "\r");
        EXPECT_EQ(stepHost.outcome, TransferOutcome::Cancelled) << c.operation << " " << c.acksBeforeCancel;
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

    ASSERT_TRUE(session.start(TransferObtain));
    session.received(VersionOk);
    session.cancel();
    session.received(answer(host.written.back()));

    EXPECT_EQ(host.outcome, TransferOutcome::Cancelled);
    EXPECT_EQ(host.written.size(), 2);  // no further read, no final command
    EXPECT_EQ(config.Extensions[1].Name.text(), QStringLiteral("Received"));
    EXPECT_EQ(config.Extensions[1].GroupMembers[1], exchange.Extensions[2].ExtNo);
    EXPECT_EQ(config.Extensions[2].Name.text(), QStringLiteral("Kept"));
    EXPECT_EQ(config.TieLines[1].IncomingExt1, 23);
    EXPECT_EQ(host.portCloses, 1);
}

TEST_F(TransferSessionTest, ResetsWriteTheirCommandWithoutWaiting)
{
    const struct {
        int operation;
        QByteArray line;
        QString text;
    } cases[] = {
        {TransferResetFactory, ResetToFactoryLine, "Resetting to factory configuration..."},
        {TransferResetLastUser, ReturnToLastUserLine, "Resetting to Last User configuration..."},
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

TEST_F(TransferSessionTest, EveryRunStartsClean)
{
    ASSERT_TRUE(session.start(TransferExtensionsOnly));
    session.received(VersionOk);
    session.received("!05");  // half a line left over
    host.answers.push_back(TimeoutAnswer::Cancel);
    session.replyTimedOut();
    ASSERT_EQ(host.outcome, TransferOutcome::NotResponding);
    EXPECT_TRUE(session.transferStarted());

    ASSERT_TRUE(session.start(TransferExtensionsOnly));
    EXPECT_FALSE(session.transferStarted());
    session.received("0000001\r");  // would complete the old "!05" as "!050000001"
    EXPECT_EQ(host.written.size(), 3);
    session.received(VersionOk);
    EXPECT_EQ(host.written.size(), 4);

    // Cancel in the second run's version check acts at once again.
    ScriptedHost again;
    TransferSession second(config, again);
    ASSERT_TRUE(second.start(TransferExtensionsOnly));
    second.received(VersionOk);
    again.answers.push_back(TimeoutAnswer::Cancel);
    second.replyTimedOut();
    ASSERT_TRUE(second.start(TransferExtensionsOnly));
    second.cancel();
    EXPECT_FALSE(second.isRunning());
}

TEST_F(TransferSessionTest, InvalidOperationsAndOverlappingStartsAreRefused)
{
    EXPECT_FALSE(session.start(0));
    EXPECT_FALSE(session.start(10));
    EXPECT_TRUE(host.written.isEmpty());
    ASSERT_TRUE(session.start(TransferObtain));
    EXPECT_FALSE(session.start(TransferProgramAll));
    EXPECT_EQ(host.written.size(), 1);
}

}  // namespace
}  // namespace keelwise
