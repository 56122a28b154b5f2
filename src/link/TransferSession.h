#pragma once

#include "config/Configuration.h"
#include "link/TransferHost.h"
#include "link/TransferOperation.h"
#include "link/WireEncoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace keelwise {

// One transfer operation with the exchange, from the version check to the
// finishing step: a strict request/reply dialogue with one timed command
// outstanding at a time. The owner feeds it received characters, the reply
// time-out and Cancel, and carries out what it asks through TransferHost.
// The host must not destroy the session from inside one of its callbacks.
class TransferSession {
public:
    TransferSession(Configuration& config, TransferHost& host);

    // Runs the operation on an open port. Returns false (and does nothing)
    // for a value that is no operation, or while a run is in progress.
    bool start(int operation);

    // Characters as they arrive from the port, in any pieces.
    void received(QByteArrayView chars);
    // The reply time-out fired.
    void replyTimedOut();
    // The Cancel button (or Ctrl+C).
    void cancel();

    bool isRunning() const { return phase_ != Phase::Idle; }
    int operation() const { return operation_; }

    // State, for the owner's display and for tests.
    const QByteArray& lastCommand() const { return lastCommand_; }
    int progressCount() const { return progressCount_; }
    int progressTotal() const { return progressTotal_; }
    int recordCounter() const { return recordCounter_; }
    bool cancelRequested() const { return cancelRequested_; }
    bool transferStarted() const { return transferStarted_; }
    bool replyTimerArmed() const { return timerArmed_; }
    const ObtainTally& tally() const { return tally_; }

private:
    enum class Phase { Idle, AwaitingVersion, Programming, Obtaining };

    void handleReply(QByteArrayView line);
    void handleVersionReply(QByteArrayView line);
    void handleReadReply(QByteArrayView line);

    void sendCommand(const QByteArray& line);
    void writeUntimed(const QByteArray& line);
    void startTimer();
    void stopTimer();
    void progressStep();

    void runReset();
    void runSectionStep();
    void programmingStep();
    void obtainingStep();
    void startNextSection();
    void cancelProgramming();
    void finishProgramming(TransferOutcome outcome);
    void finishObtaining(TransferOutcome outcome);
    void end(TransferOutcome outcome);

    WireSection section() const { return sections_[sectionIndex_]; }

    Configuration& config_;
    TransferHost& host_;

    Phase phase_ = Phase::Idle;
    int operation_ = TransferIdle;
    std::vector<WireSection> sections_;
    std::size_t sectionIndex_ = 0;

    QByteArray rxBuffer_;   // RxBuffer
    qsizetype rxScanPos_ = 0;  // RxScanPos, zero-based here
    QByteArray lastCommand_;
    int recordCounter_ = -1;
    int progressCount_ = 0;
    int progressTotal_ = 100;
    bool cancelRequested_ = false;
    bool transferStarted_ = false;
    bool timerArmed_ = false;
    quint64 commandsSent_ = 0;  // timed commands written, to notice progress
    ObtainTally tally_;
};

}  // namespace keelwise
