// ChangesOnlyRun against helmcentral-sim: the whole exchange read first,
// the check for changes made on board, only the records that differ
// written and read back, and what stops the run before any write. Every
// command the exchange received is taken from the simulator's log.
#include "NotedTransfers.h"

#include "safety/ChangesOnlyRun.h"

#include "check/ProgrammingCheck.h"
#include "link/LineFormat.h"
#include "link/RecordImages.h"
#include "link/TransferOperation.h"
#include "support/ShipToProgram.h"
#include "support/SimulatorProcess.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace keelwise {
namespace {

using fixtures::SimulatorProcess;
using safetytest::NotedTransfers;

QString commandText(const QByteArray& line)
{
    return QString::fromLatin1(line.chopped(1));  // without its CR
}

QString versionRequest()
{
    return commandText(VersionRequestLine);
}
QString returnToLastUser()
{
    return commandText(ReturnToLastUserLine);
}

// Commands one a line, for a readable failure.
std::string shown(const QStringList& commands)
{
    return commands.join(u'\n').toStdString();
}

// The read commands of a full obtain, in order.
QStringList fullRead()
{
    QStringList reads;
    for (const WireSection section : operationSections(TransferOperation::Obtain)) {
        for (int n = 1; n <= sectionLayout(section).records; ++n)
            reads << commandText(recordReadCommand(section, n));
    }
    return reads;
}

// The commands the simulator logged (with --verbose), lost ones included.
QStringList commandsReceived(SimulatorProcess& simulator)
{
    simulator.stop();
    QStringList commands;
    for (const QString& line : simulator.standardError().split(u'\n')) {
        const qsizetype at = line.indexOf(u"< "_s);
        if (at >= 0)
            commands << line.mid(at + 2).section(u' ', 0, 0);
    }
    return commands;
}

class ChangesOnlyRunTest : public fixtures::ShipToProgram {
protected:
    void SetUp() override
    {
        ShipToProgram::SetUp();
        // What a run sends: the configuration after the check's corrections.
        checkBeforeProgramming(config);
        baseline = config;
        file = config;
        file.Extensions[7].Name.setText(QStringLiteral("Chart room"));
    }

    // The simulator's memory after a full programming run of `programmed`,
    // as it saves it on the finishing command.
    QString programmedMemory(const Configuration& programmed)
    {
        const QString memory = path("programmed.txt");
        QFile::remove(memory);
        SimulatorProcess simulator({u"--save"_s, memory});
        EXPECT_TRUE(simulator.ready());
        NotedTransfers transfers(simulator.device());
        Configuration sent = programmed;
        EXPECT_EQ(transfers.run(sent, TransferOperation::ProgramAll, nullptr, {}), TransferEnd::Completed);
        EXPECT_TRUE(fixtures::waitForFile(memory));
        return memory;
    }

    // Bytes changed in a memory file, as a change made on board leaves them.
    static void plant(const QString& memoryFile, WireSection section, int address, const QByteArray& bytes)
    {
        SimulatorMemory memory;
        ASSERT_EQ(memory.load(memoryFile), QString());
        ASSERT_TRUE(memory.write(int(section), address, bytes));
        ASSERT_EQ(memory.save(memoryFile), QString());
    }
    // Extension n's name as the exchange holds it after a change on board.
    static void plantExtensionName(const QString& memoryFile, int n, const QByteArray& name)
    {
        constexpr int NameOffset = 16;
        QByteArray field(16, '\0');
        field.replace(0, name.size(), name);
        plant(memoryFile, WireSection::Extensions, recordAddress(WireSection::Extensions, n) + NameOffset, field);
    }

    QStringList writesOf(const RecordSelection& records) const
    {
        QStringList lines;
        for (const RecordRef& ref : records)
            lines << commandText(recordWriteCommand(file, ref.section, ref.record));
        return lines;
    }
    static QStringList readsOf(const RecordSelection& records)
    {
        QStringList lines;
        for (const RecordRef& ref : records)
            lines << commandText(recordReadCommand(ref.section, ref.record));
        return lines;
    }
    // A run that writes `records`: the version request, the full read, the
    // writes, the finishing command, then the read-back with a version
    // request of its own (the exchange restarted on the finishing command).
    QStringList writtenAndReadBack(const RecordSelection& records) const
    {
        return QStringList{versionRequest()} + fullRead() + writesOf(records) + QStringList{returnToLastUser()}
            + QStringList{versionRequest()} + readsOf(records);
    }

    Configuration baseline;  // what the last programming run sent
    Configuration file;      // what is sent now
};

const RecordRef Extension7{WireSection::Extensions, 7};
const RecordRef Extension12{WireSection::Extensions, 12};

// The exchange holds the baseline (a full programming run), the file
// differs from it: the full read, the writes of the records that differ,
// the finishing command, then a read-back of only those records.
TEST_F(ChangesOnlyRunTest, WritesAndReadsBackOnlyTheRecordsThatDiffer)
{
    const struct {
        const char* name;
        std::function<void(Configuration&)> change;  // more than Extension 7's name
        bool onBoard;                                // Extension 12 renamed in the exchange
        RecordSelection written;
        int changedFields;
    } cases[] = {
        {"one field", {}, false, {Extension7}, 1},
        // The system block read back alone derives no numbering from the
        // line records around it: only its own fields count.
        {"records of every section",
         [](Configuration& c) {
             c.TieLines[2].Name.setText(QStringLiteral("Shore"));
             c.PaLines[1].Name.setText(QStringLiteral("Deck"));
             c.Pins[9].Enabled = FlagOn;
             c.Pins[9].PinCode = 1357;
             c.System.LoggingFlags = LoggingIncoming;
         },
         false,
         {Extension7, {WireSection::TieLines, 2}, {WireSection::PaLines, 1}, {WireSection::Pins, 9},
          {WireSection::System, 1}},
         6},
        // Accepted drift: the record changed on board is written back too.
        {"drift accepted", {}, true, {Extension7, Extension12}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.change)
            c.change(file);
        const QString memory = programmedMemory(baseline);
        if (c.onBoard)
            plantExtensionName(memory, 12, "Someone's");
        SimulatorProcess simulator({u"--memory"_s, memory, u"--verbose"_s});
        ASSERT_TRUE(simulator.ready());
        NotedTransfers transfers(simulator.device());

        ChangesOnlyRun run(file, {baseline, c.onBoard, false});
        std::size_t transfersAtRead = 0;
        run.setExchangeRead([&](const Configuration& read) {
            transfersAtRead = transfers.operations.size();
            EXPECT_EQ(read.Extensions[7].Name.text(), baseline.Extensions[7].Name.text());
            return true;
        });
        const ChangesOnlyOutcome outcome = run.run(transfers);

        EXPECT_EQ(outcome.end, ChangesOnlyEnd::Verified);
        EXPECT_TRUE(outcome.succeeded());
        EXPECT_EQ(transfersAtRead, 1U);
        EXPECT_EQ(outcome.versionReply, u"!00HC-01"_s);
        EXPECT_TRUE(outcome.baselineCompared);
        EXPECT_EQ(outcome.drift.same(), !c.onBoard);
        EXPECT_EQ(outcome.toWrite, c.written);
        EXPECT_EQ(outcome.recordsWritten, std::vector<RecordRef>(c.written.begin(), c.written.end()));
        EXPECT_EQ(outcome.readBack.recordsCompared, int(c.written.size()));
        EXPECT_TRUE(outcome.readBack.same());
        ASSERT_EQ(outcome.changes.records.size(), c.written.size());
        int fields = 0;
        for (const RecordDifference& record : outcome.changes.records)
            fields += int(record.fields.size());
        EXPECT_EQ(fields, c.changedFields);
        EXPECT_EQ(shown(commandsReceived(simulator)), shown(writtenAndReadBack(c.written)));
        file = config;
        file.Extensions[7].Name.setText(QStringLiteral("Chart room"));
    }
}

// What the listing and the logbook take: the record, the field, the
// exchange's value and the file's.
TEST_F(ChangesOnlyRunTest, TheChangesNameRecordFieldOldAndNew)
{
    SimulatorProcess simulator({u"--memory"_s, programmedMemory(baseline)});
    ASSERT_TRUE(simulator.ready());
    NotedTransfers transfers(simulator.device());
    const ChangesOnlyOutcome outcome = ChangesOnlyRun(file, {baseline, false, false}).run(transfers);

    ASSERT_EQ(outcome.end, ChangesOnlyEnd::Verified);
    ASSERT_EQ(outcome.changes.records.size(), 1U);
    const RecordDifference& record = outcome.changes.records.front();
    EXPECT_EQ(record.label(), u"extension 7"_s);
    ASSERT_EQ(record.fields.size(), 1U);
    EXPECT_EQ(record.fields.front().field, u"Name"_s);
    EXPECT_EQ(record.fields.front().a.toString(), baseline.Extensions[7].Name.text());
    EXPECT_EQ(record.fields.front().b.toString(), u"Chart room"_s);
    EXPECT_EQ(outcome.recordsWrittenLabels(), QStringList{u"extension 7"_s});
}

// A configuration just programmed in full is what the exchange holds:
// the version request and the reads, and nothing more.
TEST_F(ChangesOnlyRunTest, NothingToWriteAfterAFullProgrammingRun)
{
    SimulatorProcess simulator({u"--memory"_s, programmedMemory(baseline), u"--verbose"_s});
    ASSERT_TRUE(simulator.ready());
    NotedTransfers transfers(simulator.device());
    const ChangesOnlyOutcome outcome = ChangesOnlyRun(baseline, {}).run(transfers);

    EXPECT_EQ(outcome.end, ChangesOnlyEnd::NothingToWrite);
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_FALSE(outcome.baselineCompared);  // no earlier run to compare with
    EXPECT_TRUE(outcome.toWrite.empty());
    EXPECT_TRUE(outcome.changes.same());
    EXPECT_EQ(outcome.changes.recordsCompared, 300);
    EXPECT_TRUE(outcome.recordsWritten.empty());
    ASSERT_TRUE(outcome.exchangeRead.has_value());
    EXPECT_EQ(shown(commandsReceived(simulator)), shown(QStringList{versionRequest()} + fullRead()));
}

// Each of these ends the run after the read (or without it): no write, no
// finishing command.
TEST_F(ChangesOnlyRunTest, StopsBeforeAnyWrite)
{
    const struct {
        const char* name;
        QStringList faults;
        bool onBoard;
        bool dryRun;
        bool recorded;
        ChangesOnlyEnd end;
        TransferEnd transfer;
    } cases[] = {
        {"dry run", {}, false, true, true, ChangesOnlyEnd::DryRun, TransferEnd::Completed},
        {"drift", {}, true, false, true, ChangesOnlyEnd::Drift, TransferEnd::Completed},
        {"read not recorded", {}, false, false, false, ChangesOnlyEnd::BackupRefused, TransferEnd::Completed},
        {"not read", {u"--fault"_s, u"silent=40"_s}, false, false, true, ChangesOnlyEnd::NotRead,
         TransferEnd::Stopped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString memory = programmedMemory(baseline);
        if (c.onBoard)
            plantExtensionName(memory, 12, "Someone's");
        SimulatorProcess simulator(QStringList{u"--memory"_s, memory, u"--verbose"_s} + c.faults);
        ASSERT_TRUE(simulator.ready());
        NotedTransfers transfers(simulator.device());
        ChangesOnlyRun run(file, {baseline, false, c.dryRun});
        int calls = 0;
        run.setExchangeRead([&](const Configuration&) { return ++calls, c.recorded; });
        const ChangesOnlyOutcome outcome = run.run(transfers);

        EXPECT_EQ(outcome.end, c.end);
        EXPECT_EQ(outcome.transfer, c.transfer);
        EXPECT_EQ(outcome.succeeded(), c.dryRun);
        EXPECT_EQ(calls, c.end == ChangesOnlyEnd::NotRead ? 0 : 1);
        EXPECT_EQ(outcome.exchangeRead.has_value(), c.end != ChangesOnlyEnd::NotRead);
        EXPECT_EQ(transfers.operations, std::vector<TransferOperation>{TransferOperation::Obtain});
        EXPECT_TRUE(outcome.recordsWritten.empty());
        const QStringList commands = commandsReceived(simulator);
        if (c.end == ChangesOnlyEnd::NotRead) {
            EXPECT_EQ(shown(commands), shown(QStringList{versionRequest()} + fullRead().mid(0, 39)));
            continue;
        }
        EXPECT_EQ(shown(commands), shown(QStringList{versionRequest()} + fullRead()));
        if (c.end == ChangesOnlyEnd::Drift) {
            // Named as verify names it: the baseline first, the exchange second.
            ASSERT_EQ(outcome.drift.records.size(), 1U);
            EXPECT_EQ(outcome.drift.records.front().label(), u"extension 12"_s);
            ASSERT_EQ(outcome.drift.records.front().fields.size(), 1U);
            EXPECT_EQ(outcome.drift.records.front().fields.front().b.toString(), u"Someone's"_s);
            // What accepting the drift would write: the file's record over it too.
            EXPECT_EQ(outcome.toWrite, (RecordSelection{Extension7, Extension12}));
        } else if (c.end == ChangesOnlyEnd::DryRun) {
            EXPECT_EQ(outcome.toWrite, RecordSelection{Extension7});
            ASSERT_EQ(outcome.changes.records.size(), 1U);
            EXPECT_EQ(outcome.changes.records.front().fields.front().b.toString(), u"Chart room"_s);
        }
    }
}

// The caller is asked before the first write, with what would be written
// and the drift found; a refusal writes nothing, a confirmation goes on as
// a run without the question does.
TEST_F(ChangesOnlyRunTest, TheWritesWaitForTheCallersConfirmation)
{
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed ? "confirmed" : "declined");
        const QString memory = programmedMemory(baseline);
        plantExtensionName(memory, 12, "Someone's");
        SimulatorProcess simulator({u"--memory"_s, memory, u"--verbose"_s});
        ASSERT_TRUE(simulator.ready());
        NotedTransfers transfers(simulator.device());
        ChangesOnlyRun run(file, {baseline, true, false});
        std::vector<ChangesOnlyOutcome> asked;
        run.setConfirmWrites([&](const ChangesOnlyOutcome& planned) {
            asked.push_back(planned);
            EXPECT_EQ(transfers.operations, std::vector<TransferOperation>{TransferOperation::Obtain});
            return confirmed;
        });
        const ChangesOnlyOutcome outcome = run.run(transfers);

        ASSERT_EQ(asked.size(), 1U);
        EXPECT_EQ(asked[0].toWrite, (RecordSelection{Extension7, Extension12}));
        ASSERT_EQ(asked[0].changes.records.size(), 2U);
        EXPECT_EQ(asked[0].changes.records.front().fields.front().b.toString(), u"Chart room"_s);
        EXPECT_TRUE(asked[0].baselineCompared);
        ASSERT_EQ(asked[0].drift.records.size(), 1U);
        EXPECT_EQ(asked[0].drift.records.front().label(), u"extension 12"_s);
        const QStringList commands = commandsReceived(simulator);
        if (!confirmed) {
            EXPECT_EQ(outcome.end, ChangesOnlyEnd::Declined);
            EXPECT_FALSE(outcome.succeeded());
            EXPECT_TRUE(outcome.recordsWritten.empty());
            EXPECT_EQ(shown(commands), shown(QStringList{versionRequest()} + fullRead()));
        } else {
            EXPECT_EQ(outcome.end, ChangesOnlyEnd::Verified);
            EXPECT_EQ(shown(commands), shown(writtenAndReadBack({Extension7, Extension12})));
        }
    }
}

// Nothing to write: nothing to confirm.
TEST_F(ChangesOnlyRunTest, NoQuestionWhenNothingIsToBeWritten)
{
    SimulatorProcess simulator({u"--memory"_s, programmedMemory(file)});
    ASSERT_TRUE(simulator.ready());
    NotedTransfers transfers(simulator.device());
    ChangesOnlyRun run(file, {std::nullopt, false, false});
    int asked = 0;
    run.setConfirmWrites([&asked](const ChangesOnlyOutcome&) { return ++asked, true; });
    EXPECT_EQ(run.run(transfers).end, ChangesOnlyEnd::NothingToWrite);
    EXPECT_EQ(asked, 0);
}

// A byte of a record that no field shows differs in the exchange: the
// record is written all the same, listed without fields; no drift is
// reported, since the check compares what the fields mean.
TEST_F(ChangesOnlyRunTest, ARecordThatDiffersInNoFieldIsStillWritten)
{
    const QString memory = programmedMemory(baseline);
    constexpr int UnusedExtensionByte = 8;
    plant(memory, WireSection::Extensions, recordAddress(WireSection::Extensions, 9) + UnusedExtensionByte, "\x55");
    SimulatorProcess simulator({u"--memory"_s, memory, u"--verbose"_s});
    ASSERT_TRUE(simulator.ready());
    NotedTransfers transfers(simulator.device());
    const ChangesOnlyOutcome outcome = ChangesOnlyRun(baseline, {baseline, false, false}).run(transfers);

    EXPECT_EQ(outcome.end, ChangesOnlyEnd::Verified);
    EXPECT_TRUE(outcome.drift.same());
    const RecordRef extension9{WireSection::Extensions, 9};
    EXPECT_EQ(outcome.toWrite, RecordSelection{extension9});
    ASSERT_EQ(outcome.changes.records.size(), 1U);
    EXPECT_EQ(outcome.changes.records.front().label(), u"extension 9"_s);
    EXPECT_TRUE(outcome.changes.records.front().fields.empty());
    file = baseline;
    EXPECT_EQ(shown(commandsReceived(simulator)), shown(writtenAndReadBack({extension9})));
}

// Someone else writes the record between the write and the read-back
// (here a second programming run of that one record): the read-back names it.
TEST_F(ChangesOnlyRunTest, ADifferenceAfterTheWriteIsCaught)
{
    SimulatorProcess simulator({u"--memory"_s, programmedMemory(baseline)});
    ASSERT_TRUE(simulator.ready());
    NotedTransfers transfers(simulator.device());
    Configuration elsewhere = file;
    elsewhere.Extensions[7].Name.setText(QStringLiteral("Elsewhere"));
    transfers.after = [&](TransferOperation operation) {
        if (operation == TransferOperation::ProgramAll) {
            const RecordSelection only{Extension7};
            ASSERT_EQ(transfers.transfers().run(elsewhere, TransferOperation::ProgramAll, nullptr, {only}),
                      TransferEnd::Completed);
        }
    };
    const ChangesOnlyOutcome outcome = ChangesOnlyRun(file, {baseline, false, false}).run(transfers);

    EXPECT_EQ(outcome.end, ChangesOnlyEnd::Differs);
    EXPECT_FALSE(outcome.succeeded());
    EXPECT_EQ(outcome.transfer, TransferEnd::Completed);
    EXPECT_EQ(outcome.readBack.recordsCompared, 1);
    ASSERT_EQ(outcome.readBack.records.size(), 1U);
    EXPECT_EQ(outcome.readBack.records.front().label(), u"extension 7"_s);
    ASSERT_EQ(outcome.readBack.records.front().fields.size(), 1U);
    EXPECT_EQ(outcome.readBack.records.front().fields.front().a.toString(), u"Chart room"_s);
    EXPECT_EQ(outcome.readBack.records.front().fields.front().b.toString(), u"Elsewhere"_s);
}

// The writes stop part-way: Cancel ends the run as a cancelled full run
// ends (the exchange told to return to its last configuration), an
// exchange that stops answering as a full run without an answer ends;
// either way the outcome names the records the exchange acknowledged. An
// unanswered read-back leaves both written.
TEST_F(ChangesOnlyRunTest, RunsStoppedPartWayNameWhatWasWritten)
{
    file.Extensions[12].Name.setText(QStringLiteral("Mess"));
    const RecordSelection both{Extension7, Extension12};
    const QStringList read = QStringList{versionRequest()} + fullRead();
    // Command 302 is the first write, 306 the read-back's first read.
    const struct {
        const char* name;
        QString fault;
        bool cancel;
        ChangesOnlyEnd end;
        std::vector<RecordRef> written;
        QStringList commands;
    } cases[] = {
        {"cancelled", u"late=302:1500"_s, true, ChangesOnlyEnd::ProgrammingFailed, {Extension7},
         read + writesOf({Extension7}) + QStringList{returnToLastUser(), returnToLastUser()}},
        {"no answer to a write", u"silent=302"_s, false, ChangesOnlyEnd::ProgrammingFailed, {},
         read + writesOf({Extension7})},
        {"no answer to the read-back", u"silent=306"_s, false, ChangesOnlyEnd::ReadBackFailed,
         {Extension7, Extension12}, writtenAndReadBack(both).mid(0, 306)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimulatorProcess simulator(
            {u"--memory"_s, programmedMemory(baseline), u"--verbose"_s, u"--fault"_s, c.fault});
        ASSERT_TRUE(simulator.ready());
        NotedTransfers transfers(simulator.device());
        if (c.cancel) {
            transfers.transfers().setReplyTimeout(5000);
            transfers.transfers().setCancelRequest(
                [&simulator] { return simulator.standardError().contains(u"< %05"_s); });
        }
        const ChangesOnlyOutcome outcome = ChangesOnlyRun(file, {baseline, false, false}).run(transfers);

        EXPECT_EQ(outcome.end, c.end);
        EXPECT_FALSE(outcome.succeeded());
        EXPECT_EQ(outcome.transfer, TransferEnd::Stopped);
        EXPECT_EQ(outcome.toWrite, both);
        EXPECT_EQ(outcome.recordsWritten, c.written);
        EXPECT_EQ(transfers.operations.size(), c.end == ChangesOnlyEnd::ReadBackFailed ? 3U : 2U);
        EXPECT_EQ(shown(commandsReceived(simulator)), shown(c.commands));
    }
}

}  // namespace
}  // namespace keelwise
