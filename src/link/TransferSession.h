#pragma once

#include "link/TransferHost.h"
#include "link/TransferOperation.h"
#include "link/LineFormat.h"
#include "link/RecordImages.h"
#include "link/TransferScope.h"
#include "model/Configuration.h"

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <vector>

namespace keelwise {

// One transfer operation with the exchange, from the version check to the
// finishing step: a strict request/reply dialogue with one timed command
// outstanding at a time. The owner feeds it received characters, the reply
// time-out and Cancel, and carries out what it asks through TransferHost.
//
// Any host call may run an event loop in which more input arrives, the run
// ends, or the owner destroys the session: after each one the session
// checks that its run is still where it was and stops there if not.
class TransferSession {
public:
    TransferSession(Configuration& config, TransferHost& host);
    // Abandons a run in progress (see abandon()).
    ~TransferSession();
    TransferSession(const TransferSession&) = delete;
    TransferSession& operator=(const TransferSession&) = delete;

    // Runs the operation on an open port. Returns false (and does nothing)
    // for a value that is no operation, or while a run is in progress.
    //
    // `scope` may limit the run (TransferScope). With a selection, the run
    // transfers just those records: the operation's sections that hold one
    // of them, in the usual order, each record of them that is selected;
    // the version check first and the finishing step of a programming run
    // stay as they are. Progress counts the selected records. A selection
    // with no record in the operation's sections (a reset's included) is
    // refused like an invalid operation.
    bool start(TransferOperation operation, const TransferScope& scope = {});

    // Characters as they arrive from the port, in any pieces.
    void received(QByteArrayView chars);
    // The reply time-out fired.
    void replyTimedOut();
    // The Cancel button (or Ctrl+C).
    void cancel();
    // The port failed (device gone, write refused): the run ends at once
    // with `message`, and nothing more is written.
    void portFailed(const UserMessage& message);
    // The owner goes away in mid-run: ends the run as Cancel would, at
    // once and without any display call (the display may be half gone).
    void abandon();

    bool isRunning() const { return phase_ != Phase::Idle; }
    TransferOperation operation() const { return operation_; }

    // State, for the owner's display and for tests.
    const QByteArray& lastCommand() const { return lastCommand_; }
    // Times the command outstanding has been sent again after a time-out;
    // 0 again for every new command.
    int resendsOfCommand() const { return resends_; }
    int progressCount() const { return progressCount_; }
    int progressTotal() const { return progressTotal_; }
    int recordCounter() const { return recordCounter_; }
    bool cancelRequested() const { return cancelRequested_; }
    bool transferStarted() const { return transferStarted_; }
    // Whether Cancel now would tell the exchange to return to its last
    // configuration (a programming run under way), and the two lines it
    // sends then.
    bool returnsOnCancel() const { return transferStarted_ && phase_ == Phase::Programming; }
    static QByteArray returnCommands();
    bool replyTimerArmed() const { return timerArmed_; }
    // What the run collected besides the records: the tally of an obtain,
    // the images read and the writes acknowledged.
    const ObtainTally& tally() const { return tally_; }
    // The exchange's answer to the version request, as received (without
    // its carriage return); empty until one came in this run.
    const QByteArray& versionReply() const { return versionReply_; }
    // Records of the current (or last) run decoded from the exchange's read
    // replies, each counted once: what an obtain brought, however it ended.
    // 0 for programming runs and resets.
    int recordsRead() const;
    // Every record the run transfers (every record of its sections, or
    // every one selected) has been read.
    bool readEveryRecord() const;

private:
    enum class Phase { Idle, AwaitingVersion, Programming, Obtaining, Resetting, Failing };

    // Where the run is: the session still exists and nothing has moved the
    // run on (a new command sent, the run ended) since it was taken.
    struct Life {
        bool alive = true;
        quint64 moves = 0;
    };
    class Checkpoint {
    public:
        explicit Checkpoint(std::shared_ptr<const Life> life) : life_(std::move(life)), moves_(life_->moves) {}
        bool alive() const { return life_->alive; }
        bool holds() const { return life_->alive && life_->moves == moves_; }

    private:
        std::shared_ptr<const Life> life_;
        quint64 moves_;
    };
    Checkpoint checkpoint() const { return Checkpoint(life_); }
    void moved() { ++life_->moves; }

    void handleReply(QByteArrayView line);
    void handleVersionReply(QByteArrayView line);
    void handleReadReply(QByteArrayView line);
    void acceptReply();

    void sendCommand(const QByteArray& line);
    void startTimer();
    void stopTimer();
    void progressStep();

    // The next record after `after` (1-based) the run transfers in
    // `section`; nothing when there is none.
    std::optional<int> nextRecord(WireSection section, int after) const;
    void runReset();
    void beginSections();
    void sectionStep();
    void startNextSection();
    void cancelStep();
    void writeReturnToLastUser();
    void finishProgramming(TransferOutcome outcome);
    void finishObtaining(TransferOutcome outcome);
    void closeAndEnd(TransferOutcome outcome);
    void convertReferencesOnce();
    void end(TransferOutcome outcome);

    // The section being transferred; every use is bounded by the table.
    bool hasSection() const { return sectionIndex_ < sections_.size(); }
    WireSection section() const { return sections_.at(sectionIndex_); }
    bool isLastSection() const { return sectionIndex_ + 1 >= sections_.size(); }

    Configuration& config_;
    TransferHost& host_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();

    Phase phase_ = Phase::Idle;
    TransferOperation operation_ = TransferOperation::Idle;
    std::vector<WireSection> sections_;
    std::optional<RecordSelection> only_;
    std::size_t sectionIndex_ = 0;

    QByteArray rxBuffer_;   // RxBuffer
    qsizetype rxScanPos_ = 0;  // RxScanPos, zero-based here
    QByteArray lastCommand_;
    bool outstanding_ = false;  // a timed command awaits its reply
    int resends_ = 0;
    int recordCounter_ = -1;
    int progressCount_ = 0;
    int progressTotal_ = 100;
    bool cancelRequested_ = false;
    bool transferStarted_ = false;
    bool timerArmed_ = false;
    int returnCommandsWritten_ = 0;
    bool referencesConverted_ = false;
    ObtainTally tally_;
    QByteArray versionReply_;
    // Records read in this run, per section (index: section number - 1).
    std::array<std::bitset<Configuration::PinCount + 1>, 5> read_{};
};

}  // namespace keelwise
