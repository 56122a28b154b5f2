#include "link/TransferSession.h"

#include "link/LinkMessages.h"

#include <QtGlobal>

namespace keelwise {

namespace {
constexpr int ReplyVersion = 0x00;
constexpr int ReplyReadData = 0x04;
constexpr int ReplyWriteAck = 0x05;
constexpr int AcceptedExchangeVersion = 1;
}  // namespace

TransferSession::TransferSession(Configuration& config, TransferHost& host) : config_(config), host_(host)
{
}

bool TransferSession::start(int operation)
{
    if (isRunning() || !isValidTransferOperation(operation))
        return false;

    operation_ = operation;
    sections_ = operationSections(operation);
    sectionIndex_ = 0;
    cancelRequested_ = false;
    tally_ = ObtainTally{};
    progressCount_ = 0;
    progressTotal_ = 100;
    recordCounter_ = -1;
    // Every run starts clean: a Cancel during the version check always acts
    // at once, and no half line of an earlier run prefixes the first reply.
    transferStarted_ = false;
    rxBuffer_.clear();
    rxScanPos_ = 0;
    lastCommand_.clear();
    timerArmed_ = false;

    if (isResetOperation(operation)) {
        runReset();
        return true;
    }
    phase_ = Phase::AwaitingVersion;
    host_.showOperation(QStringLiteral("Checking versions of helmCentral and keelWISE"));
    host_.showSection(QString());
    sendCommand(VersionRequestLine);
    return true;
}

void TransferSession::runReset()
{
    // No version check and no reply: the exchange restarts on the command.
    phase_ = Phase::Programming;
    host_.showOperation(operationText(operation_));
    host_.showSection(QString());
    transferStarted_ = true;
    host_.showGauge(100);
    writeUntimed(operation_ == TransferResetFactory ? ResetToFactoryLine : ReturnToLastUserLine);
    host_.showGauge(0);
    cancelRequested_ = false;
    host_.closePort();
    end(TransferOutcome::Completed);
}

void TransferSession::received(QByteArrayView chars)
{
    if (!isRunning())
        return;
    rxBuffer_.append(chars);
    // A line ends at a carriage return; a line feed is an ordinary character
    // and stays at the front of the next line.
    while (isRunning() && rxScanPos_ < rxBuffer_.size()) {
        if (rxBuffer_[rxScanPos_] == '\r') {
            const QByteArray line = rxBuffer_.left(rxScanPos_);
            rxBuffer_.remove(0, rxScanPos_ + 1);
            rxScanPos_ = 0;
            handleReply(line);
        } else {
            ++rxScanPos_;
        }
    }
}

void TransferSession::handleReply(QByteArrayView line)
{
    if (!line.startsWith('!'))
        return;
    const int code = hexValue(linePart(line, 2, 3));
    // A reply acts only when it answers the command outstanding: the version
    // reply while the version is awaited, an acknowledgement or read data of
    // the section being transferred. Anything else (FE included) is ignored
    // and the time-out stays armed, so a stray line can neither start a
    // wrong step nor leave the run waiting for ever.
    switch (code) {
    case ReplyVersion:
        if (phase_ == Phase::AwaitingVersion) {
            stopTimer();
            handleVersionReply(line);
        }
        return;
    case ReplyWriteAck:
    case ReplyReadData: {
        const auto replySection = sectionFromNumber(hexValue(linePart(line, 4, 5)));
        const Phase expected = code == ReplyWriteAck ? Phase::Programming : Phase::Obtaining;
        if (!replySection || phase_ != expected || *replySection != section())
            return;
        if (code == ReplyWriteAck) {
            stopTimer();
            programmingStep();
        } else {
            handleReadReply(line);
        }
        return;
    }
    default:
        return;
    }
}

void TransferSession::handleVersionReply(QByteArrayView line)
{
    const int version = decimalValue(linePart(line, 7, 8));
    if (version != AcceptedExchangeVersion) {
        host_.showMessage(version > AcceptedExchangeVersion ? newProgramVersionMessage() : newEpromMessage());
        end(TransferOutcome::VersionRefused);
        return;
    }
    phase_ = isProgrammingOperation(operation_) ? Phase::Programming : Phase::Obtaining;
    host_.showOperation(operationText(operation_));
    host_.showSection(QString::fromLatin1(sectionLayout(section()).label));
    recordCounter_ = -1;
    transferStarted_ = true;
    if (const auto total = operationProgressTotal(operation_))
        progressTotal_ = *total;
    runSectionStep();
}

void TransferSession::handleReadReply(QByteArrayView line)
{
    const SectionLayout& layout = sectionLayout(section());
    const auto data = replyData(line, layout.recordSize);
    if (section() == WireSection::System) {
        if (!data)
            return;
        stopTimer();
        const UserMessage mixed = decodeSystemBlock(config_, *data, tally_);
        if (!mixed.isEmpty())
            host_.showMessage(mixed);
        obtainingStep();
        return;
    }
    const auto record = recordFromAddress(section(), hexValue(linePart(line, 6, 9)));
    // A reply too short for its image, or naming no record of the section,
    // is ignored like any unrecognised reply: the time-out question follows
    // and Retry reads the record again.
    if (!data || !record)
        return;
    stopTimer();
    switch (section()) {
    case WireSection::Extensions:
        decodeExtension(config_, *record, *data, tally_);
        break;
    case WireSection::TieLines:
        decodeTieLine(config_, *record, *data, tally_);
        break;
    case WireSection::PaLines:
        decodePaLine(config_, *record, *data, tally_);
        break;
    case WireSection::Pins:
        decodePin(config_, *record, *data);
        break;
    case WireSection::System:
        break;
    }
    obtainingStep();
}

void TransferSession::replyTimedOut()
{
    if (!isRunning() || !timerArmed_)
        return;
    stopTimer();
    const quint64 asked = commandsSent_;
    const TimeoutAnswer answer = host_.askTimeout(notRespondingMessage());
    if (!isRunning())
        return;
    if (answer == TimeoutAnswer::Cancel) {
        end(TransferOutcome::NotResponding);
        return;
    }
    // A late reply handled while the question was open has moved the run
    // on; the command now outstanding is awaited as it is, not sent twice.
    if (commandsSent_ != asked)
        return;
    host_.writeLine(lastCommand_);
    startTimer();
}

void TransferSession::cancel()
{
    if (!isRunning())
        return;
    cancelRequested_ = true;
    if (!transferStarted_)
        end(TransferOutcome::Cancelled);
}

void TransferSession::sendCommand(const QByteArray& line)
{
    ++commandsSent_;
    lastCommand_ = line;
    host_.writeLine(line);
    startTimer();
}

void TransferSession::writeUntimed(const QByteArray& line)
{
    host_.writeLine(line);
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

void TransferSession::runSectionStep()
{
    if (phase_ == Phase::Programming)
        programmingStep();
    else
        obtainingStep();
}

void TransferSession::startNextSection()
{
    ++sectionIndex_;
    recordCounter_ = -1;
    transferStarted_ = true;
    host_.showSection(QString::fromLatin1(sectionLayout(section()).label));
    runSectionStep();
}

void TransferSession::programmingStep()
{
    if (cancelRequested_) {
        cancelProgramming();
        return;
    }
    const SectionLayout& layout = sectionLayout(section());
    if (section() == WireSection::System) {
        if (recordCounter_ < 1) {
            recordCounter_ = 1;
            ++progressCount_;
            host_.showGauge(100);
            sendCommand(writeLine(config_, WireSection::System, 1));
        } else {
            finishProgramming(TransferOutcome::Completed);
        }
        return;
    }
    if (recordCounter_ < layout.highestCounter) {
        ++recordCounter_;
        progressStep();
        sendCommand(writeLine(config_, section(), recordCounter_ + 1));
        return;
    }
    if (operation_ == singleSectionOperation(section()))
        finishProgramming(TransferOutcome::Completed);
    else
        startNextSection();
}

void TransferSession::cancelProgramming()
{
    // The exchange goes back to the configuration it had before the run.
    host_.showGauge(100);
    writeUntimed(ReturnToLastUserLine);
    host_.showGauge(0);
    cancelRequested_ = false;
    finishProgramming(TransferOutcome::Cancelled);
}

void TransferSession::finishProgramming(TransferOutcome outcome)
{
    writeUntimed(ReturnToLastUserLine);
    host_.showGauge(0);
    cancelRequested_ = false;
    host_.closePort();
    end(outcome);
}

void TransferSession::obtainingStep()
{
    if (cancelRequested_) {
        host_.showGauge(0);
        cancelRequested_ = false;
        finishObtaining(TransferOutcome::Cancelled);
        return;
    }
    const SectionLayout& layout = sectionLayout(section());
    if (section() == WireSection::System) {
        if (recordCounter_ < 1) {
            recordCounter_ = 1;
            ++progressCount_;
            host_.showGauge(100);
            sendCommand(readLine(WireSection::System, 1));
        } else {
            recordCounter_ = -1;
            transferStarted_ = true;
            finishObtaining(TransferOutcome::Completed);
        }
        return;
    }
    if (recordCounter_ < layout.highestCounter) {
        ++recordCounter_;
        progressStep();
        sendCommand(readLine(section(), recordCounter_ + 1));
        return;
    }
    startNextSection();
}

void TransferSession::finishObtaining(TransferOutcome outcome)
{
    convertReferences(config_, tally_);
    host_.showGauge(0);
    cancelRequested_ = false;
    host_.closePort();
    end(outcome);
}

void TransferSession::end(TransferOutcome outcome)
{
    if (timerArmed_)
        stopTimer();
    phase_ = Phase::Idle;
    host_.finished(outcome);
}

}  // namespace keelwise
