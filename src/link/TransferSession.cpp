#include "link/TransferSession.h"

#include "link/LinkMessages.h"

#include <QtGlobal>

namespace keelwise {

namespace {
constexpr int ReplyVersion = 0x00;
constexpr int ReplyReadData = 0x04;
constexpr int ReplyWriteAck = 0x05;
constexpr int AcceptedExchangeVersion = 1;

std::size_t sectionSlot(WireSection section)
{
    return std::size_t(int(section) - 1);
}
}  // namespace

TransferSession::TransferSession(Configuration& config, TransferHost& host) : config_(config), host_(host)
{
}

TransferSession::~TransferSession()
{
    abandon();
    life_->alive = false;
}

bool TransferSession::start(TransferOperation operation, const TransferScope& scope)
{
    if (isRunning() || !isValidTransferOperation(operation))
        return false;
    std::vector<WireSection> sections =
        scope.only ? selectedSections(operation, *scope.only) : operationSections(operation);
    if (scope.only && sections.empty())
        return false;

    operation_ = operation;
    sections_ = std::move(sections);
    only_ = scope.only;
    sectionIndex_ = 0;
    cancelRequested_ = false;
    tally_ = ObtainTally{};
    versionReply_.clear();
    read_ = {};
    progressCount_ = 0;
    progressTotal_ = 100;
    recordCounter_ = -1;
    // Every run starts clean: a Cancel during the version check always acts
    // at once, and no half line of an earlier run prefixes the first reply.
    transferStarted_ = false;
    rxBuffer_.clear();
    rxScanPos_ = 0;
    lastCommand_.clear();
    outstanding_ = false;
    resends_ = 0;
    timerArmed_ = false;
    returnCommandsWritten_ = 0;
    referencesConverted_ = false;
    moved();

    if (isResetOperation(operation)) {
        runReset();
        return true;
    }
    if (scope.versionChecked) {
        beginSections();
        return true;
    }
    phase_ = Phase::AwaitingVersion;
    const Checkpoint here = checkpoint();
    host_.showOperation(QStringLiteral("Checking versions of helmCentral and keelWISE"));
    if (!here.holds())
        return true;
    host_.showSection(QString());
    if (!here.holds())
        return true;
    sendCommand(VersionRequestLine);
    return true;
}

void TransferSession::runReset()
{
    // No version check and no reply: the exchange restarts on the command.
    phase_ = Phase::Resetting;
    const Checkpoint here = checkpoint();
    host_.showOperation(operationText(operation_));
    if (!here.holds())
        return;
    host_.showSection(QString());
    if (!here.holds())
        return;
    transferStarted_ = true;
    host_.showGauge(100);
    if (!here.holds())
        return;
    host_.writeLine(operation_ == TransferOperation::ResetFactory ? ResetToFactoryLine : ReturnToLastUserLine);
    if (here.holds())
        closeAndEnd(TransferOutcome::Completed);
}

void TransferSession::received(QByteArrayView chars)
{
    if (!isRunning())
        return;
    rxBuffer_.append(chars);
    // A line ends at a carriage return; a line feed is an ordinary character
    // and stays at the front of the next line. A reply handler may take
    // further characters (from inside a host call) before it returns; they
    // are handled there, in order, and the buffer stays consistent.
    const Checkpoint here = checkpoint();
    while (here.alive() && isRunning() && rxScanPos_ < rxBuffer_.size()) {
        const qsizetype end = rxBuffer_.indexOf('\r', rxScanPos_);
        if (end < 0) {
            rxScanPos_ = rxBuffer_.size();
            return;
        }
        const QByteArray line = rxBuffer_.left(end);
        rxBuffer_.remove(0, end + 1);
        rxScanPos_ = 0;
        handleReply(line);
    }
}

void TransferSession::handleReply(QByteArrayView line)
{
    // A reply acts only when it answers the command outstanding: the version
    // reply while the version is awaited, an acknowledgement of the section
    // being written, the read data of the record being read. Anything else
    // (FE included, and anything while no command is outstanding) is ignored
    // and the time-out stays armed, so a stray line can neither start a
    // wrong step nor leave the run waiting for ever.
    if (!outstanding_ || !line.startsWith('!'))
        return;
    const int code = hexValue(linePart(line, 2, 3));
    switch (code) {
    case ReplyVersion:
        if (phase_ == Phase::AwaitingVersion) {
            acceptReply();
            handleVersionReply(line);
        }
        return;
    case ReplyWriteAck:
    case ReplyReadData: {
        const auto replySection = sectionFromNumber(hexValue(linePart(line, 4, 5)));
        const Phase expected = code == ReplyWriteAck ? Phase::Programming : Phase::Obtaining;
        if (!replySection || phase_ != expected || !hasSection() || *replySection != section())
            return;
        if (code == ReplyWriteAck) {
            // Only the section is examined: the exchange's acknowledgement
            // carries nothing else the program may rely on.
            acceptReply();
            tally_.recordsWritten.push_back({section(), recordCounter_ + 1});
            sectionStep();
        } else {
            handleReadReply(line);
        }
        return;
    }
    default:
        return;
    }
}

void TransferSession::acceptReply()
{
    outstanding_ = false;
    stopTimer();
}

void TransferSession::handleVersionReply(QByteArrayView line)
{
    const Checkpoint here = checkpoint();
    versionReply_ = line.toByteArray();
    const int version = decimalValue(linePart(line, 7, 8));
    if (version != AcceptedExchangeVersion) {
        host_.showMessage(version > AcceptedExchangeVersion ? newProgramVersionMessage() : newEpromMessage());
        if (here.holds())
            end(TransferOutcome::VersionRefused);
        return;
    }
    beginSections();
}

// The version is accepted: the first section begins.
void TransferSession::beginSections()
{
    const Checkpoint here = checkpoint();
    phase_ = isProgrammingOperation(operation_) ? Phase::Programming : Phase::Obtaining;
    host_.showOperation(operationText(operation_));
    if (!here.holds())
        return;
    host_.showSection(QString::fromLatin1(sectionLayout(section()).label));
    if (!here.holds())
        return;
    recordCounter_ = -1;
    transferStarted_ = true;
    if (only_)
        progressTotal_ = selectedRecordCount(sections_, *only_);
    else if (const auto total = operationProgressTotal(operation_))
        progressTotal_ = *total;
    sectionStep();
}

void TransferSession::handleReadReply(QByteArrayView line)
{
    const WireSection current = section();
    const SectionLayout& layout = sectionLayout(current);
    const int record = recordCounter_ + 1;
    const auto data = replyData(line, layout.recordSize);
    // Only the answer to the record asked for is taken. A reply too short
    // for its image, or naming another record (a late answer to a command
    // sent again, say), is ignored like any unrecognised reply: the
    // time-out question follows and Retry reads the record again.
    if (!data || hexValue(linePart(line, 6, 9)) != recordAddress(current, record))
        return;
    acceptReply();
    read_[sectionSlot(current)].set(std::size_t(record));
    const RecordRef ref{current, record};
    tally_.imagesRead[ref] = *data;
    // Only the system block brings a message (mixed numbering).
    const UserMessage mixed = decodeRecord(config_, ref, *data, tally_);
    if (!mixed.isEmpty()) {
        const Checkpoint here = checkpoint();
        host_.showMessage(mixed);
        if (!here.holds())
            return;
    }
    sectionStep();
}

void TransferSession::replyTimedOut()
{
    if (!isRunning() || !timerArmed_)
        return;
    stopTimer();
    const Checkpoint asked = checkpoint();
    const TimeoutAnswer answer = host_.askTimeout(notRespondingMessage());
    if (!asked.alive() || !isRunning())
        return;
    if (answer == TimeoutAnswer::Cancel) {
        end(TransferOutcome::NotResponding);
        return;
    }
    // A late reply handled while the question was open has moved the run
    // on; the command now outstanding is awaited as it is, not sent twice.
    if (!asked.holds())
        return;
    ++resends_;
    host_.writeLine(lastCommand_);
    if (asked.holds())
        startTimer();
}

void TransferSession::cancel()
{
    if (!isRunning() || phase_ == Phase::Failing)
        return;
    cancelRequested_ = true;
    if (!transferStarted_)
        end(TransferOutcome::Cancelled);
}

void TransferSession::portFailed(const UserMessage& message)
{
    if (!isRunning() || phase_ == Phase::Failing)
        return;
    const Phase phase = phase_;
    // Nothing more can reach the exchange. While the message is shown no
    // reply, time-out or Cancel can act; the run ends when it is closed.
    outstanding_ = false;
    if (timerArmed_)
        stopTimer();
    phase_ = Phase::Failing;
    moved();
    const Checkpoint here = checkpoint();
    if (phase == Phase::Obtaining)
        convertReferencesOnce();
    host_.closePort();
    if (!here.holds())
        return;
    host_.showMessage(message);
    if (here.holds())
        end(TransferOutcome::LinkFailed);
}

void TransferSession::abandon()
{
    if (!isRunning())
        return;
    if (phase_ == Phase::Failing) {
        end(TransferOutcome::LinkFailed);
        return;
    }
    const Checkpoint here = checkpoint();
    if (transferStarted_ && phase_ == Phase::Programming) {
        // As Cancel: the exchange goes back to its last configuration.
        while (returnCommandsWritten_ < 2 && here.holds())
            writeReturnToLastUser();
    } else if (phase_ == Phase::Obtaining) {
        convertReferencesOnce();
    }
    if (!here.holds())
        return;
    host_.closePort();
    if (here.holds())
        end(TransferOutcome::Cancelled);
}

void TransferSession::sendCommand(const QByteArray& line)
{
    moved();
    lastCommand_ = line;
    outstanding_ = true;
    resends_ = 0;
    const Checkpoint here = checkpoint();
    host_.writeLine(line);
    if (here.holds())
        startTimer();
}

void TransferSession::startTimer()
{
    timerArmed_ = true;
    host_.startReplyTimer();
}

void TransferSession::stopTimer()
{
    timerArmed_ = false;
    host_.stopReplyTimer();
}

void TransferSession::progressStep()
{
    ++progressCount_;
    if (progressCount_ > progressTotal_)
        progressCount_ = progressTotal_;
    host_.showGauge(qRound(100.0 * progressCount_ / progressTotal_));
}

std::optional<int> TransferSession::nextRecord(WireSection section, int after) const
{
    const int records = sectionLayout(section).records;
    for (int n = after + 1; n <= records; ++n) {
        if (!only_ || only_->contains({section, n}))
            return n;
    }
    return std::nullopt;
}

// One step of the section being programmed or obtained: run when the
// section starts and again after each reply taken. The sections table says
// how many records there are (a selection, which of them); the command is
// the write or the read of the next record.
void TransferSession::sectionStep()
{
    if (cancelRequested_) {
        cancelStep();
        return;
    }
    const WireSection current = section();
    if (const auto next = nextRecord(current, recordCounter_ + 1)) {
        recordCounter_ = *next - 1;
        const Checkpoint here = checkpoint();
        if (current == WireSection::System && !only_) {
            // The one block: counted without the clamp, the gauge full.
            ++progressCount_;
            host_.showGauge(100);
        } else {
            progressStep();
        }
        if (!here.holds())
            return;
        const int record = recordCounter_ + 1;
        sendCommand(phase_ == Phase::Programming ? recordWriteCommand(config_, current, record)
                                                 : recordReadCommand(current, record));
        return;
    }
    if (!isLastSection()) {
        startNextSection();
        return;
    }
    recordCounter_ = -1;
    if (phase_ == Phase::Programming)
        finishProgramming(TransferOutcome::Completed);
    else
        finishObtaining(TransferOutcome::Completed);
}

void TransferSession::startNextSection()
{
    ++sectionIndex_;
    recordCounter_ = -1;
    transferStarted_ = true;
    const Checkpoint here = checkpoint();
    host_.showSection(QString::fromLatin1(sectionLayout(section()).label));
    if (here.holds())
        sectionStep();
}

void TransferSession::cancelStep()
{
    const Checkpoint here = checkpoint();
    if (phase_ == Phase::Obtaining) {
        // No further read; what was received stays.
        host_.showGauge(0);
        if (!here.holds())
            return;
        cancelRequested_ = false;
        finishObtaining(TransferOutcome::Cancelled);
        return;
    }
    // The exchange goes back to the configuration it had before the run.
    // The finishing step writes the same command once more: the exchange
    // has always been told twice on Cancel, and a second copy does no harm
    // if the first was lost; keep both.
    host_.showGauge(100);
    if (!here.holds())
        return;
    writeReturnToLastUser();
    if (!here.holds())
        return;
    host_.showGauge(0);
    if (!here.holds())
        return;
    cancelRequested_ = false;
    finishProgramming(TransferOutcome::Cancelled);
}

QByteArray TransferSession::returnCommands()
{
    return QByteArray(ReturnToLastUserLine) + ReturnToLastUserLine;
}

void TransferSession::writeReturnToLastUser()
{
    // Untimed: the exchange restarts on it and sends no reply.
    ++returnCommandsWritten_;
    host_.writeLine(ReturnToLastUserLine);
}

void TransferSession::finishProgramming(TransferOutcome outcome)
{
    const Checkpoint here = checkpoint();
    writeReturnToLastUser();
    if (here.holds())
        closeAndEnd(outcome);
}

void TransferSession::finishObtaining(TransferOutcome outcome)
{
    convertReferencesOnce();
    closeAndEnd(outcome);
}

void TransferSession::closeAndEnd(TransferOutcome outcome)
{
    // The gauge drops back to 0 before the port closes, as the window shows it.
    const Checkpoint here = checkpoint();
    host_.showGauge(0);
    if (!here.holds())
        return;
    cancelRequested_ = false;
    host_.closePort();
    if (here.holds())
        end(outcome);
}

void TransferSession::convertReferencesOnce()
{
    // The member fields of the records read hold raw indexes until now;
    // converting twice would take numbers for indexes.
    if (referencesConverted_)
        return;
    referencesConverted_ = true;
    convertReferences(config_, tally_);
}

void TransferSession::end(TransferOutcome outcome)
{
    outstanding_ = false;
    if (timerArmed_)
        stopTimer();
    phase_ = Phase::Idle;
    moved();
    host_.finished(outcome);
}

int TransferSession::recordsRead() const
{
    int count = 0;
    for (const WireSection s : sections_)
        count += int(read_[sectionSlot(s)].count());
    return count;
}

bool TransferSession::readEveryRecord() const
{
    for (const WireSection s : sections_) {
        const auto& marks = read_[sectionSlot(s)];
        for (auto n = nextRecord(s, 0); n; n = nextRecord(s, *n)) {
            if (!marks.test(std::size_t(*n)))
                return false;
        }
    }
    return true;
}

}  // namespace keelwise
