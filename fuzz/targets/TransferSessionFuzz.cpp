// The transfer session through whole program and obtain runs, fed from the
// input: answers to the command outstanding (whole or in pieces), late
// answers to earlier commands, arbitrary characters, time-outs answered
// Retry or Cancel, Cancel, a failed port and the owner going away, each at
// the top or from inside a display call (as under a message box).
// Properties: a running session always has its time-out armed, a run ends
// once, nothing is written after the port closes or the run has ended,
// Retry resends exactly the last command, and a completed obtain has read
// every record of its sections.
#include "link/LinkMessages.h"
#include "link/TransferSession.h"
#include "link/RecordImages.h"
#include "support/FuzzCheck.h"

#include <QByteArrayList>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

using namespace keelwise;
using fuzz::require;

namespace {

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return pos_ >= size_; }
    std::uint8_t next() { return done() ? 0 : data_[pos_++]; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// The exchange at the far end: answers each command as the HelmCentral does.
Configuration exchangeMemory()
{
    Configuration memory = fuzz::builtInConfiguration();
    memory.System.SlotCount = 4;
    for (int n = 1; n <= Configuration::MaxExtensions; ++n) {
        ExtensionRecord& ext = memory.Extensions[std::size_t(n)];
        ext.ExtNo = std::int16_t(100 + n);
        ext.Features[FeatureExtensionEnabled] = FlagOn;
        ext.GroupType = n % 3 == 0 ? GroupHunt : GroupNone;
        ext.GroupMembers = {0, std::int16_t(100 + (n % 32) + 1), 0, 0, 0, 0, 0, 0, 0};
    }
    memory.TieLines[1].Features[TieEnabled] = FlagOn;
    memory.TieLines[1].IncomingExt1 = 105;
    memory.Pins[7].Enabled = FlagOn;
    memory.Pins[7].PinCode = 1234;
    return memory;
}

QByteArray answerTo(const Configuration& memory, const QByteArray& version, const QByteArray& command)
{
    if (command == VersionRequestLine)
        return "!00HC-" + version + "\r";
    if (command.startsWith("%05") && command.size() >= 11)
        return "!05" + command.mid(3, 8) + "\r";
    if (command.startsWith("%04") && command.size() >= 11) {
        const auto section = sectionFromNumber(hexValue(command.mid(3, 2)));
        if (!section)
            return {};
        const int address = hexValue(command.mid(5, 4));
        int record = 1;
        if (*section != WireSection::System) {
            const auto named = recordFromAddress(*section, address);
            if (!named)
                return {};
            record = *named;
        }
        return "!04" + command.mid(3, 8) + "$" + hexDigits(recordImage(memory, *section, record)) + "\r";
    }
    return {};  // the untimed commands have no answer
}

enum class Event : std::uint8_t {
    Answer,        // the answer to the command outstanding, in up to three pieces
    LateAnswer,    // the answer to an earlier command
    Characters,    // arbitrary characters
    Mutated,       // the answer with one character changed
    TimeOut,       // the reply time-out fires; answered Retry or Cancel
    Cancel,
    PortFailed,
    Destroy,       // the owner destroys the session
    Nested,        // the next event comes from inside the next display call
    Count
};

class Harness : public TransferHost {
public:
    Harness(Input& input, TransferOperation operation, QByteArray version)
        : input_(input), operation_(operation), version_(std::move(version)), config_(fuzz::builtInConfiguration()),
          session_(std::make_unique<TransferSession>(config_, *this))
    {
    }

    void run()
    {
        require(session_->start(operation_), "a valid operation starts");
        checkTopLevel();
        while (!input_.done() && session_ && session_->isRunning()) {
            apply(Event(input_.next() % std::uint8_t(Event::Count)));
            checkTopLevel();
        }
        // The rest of the run on a good line.
        for (int step = 0; step < 2000 && session_ && session_->isRunning(); ++step) {
            deliver(answerTo(memory_, version_, session_->lastCommand()));
            checkTopLevel();
        }
        require(!session_ || !session_->isRunning(), "a run on a good line ends");
        require(finishes_ == 1, "a run ends once");
    }

    // TransferHost
    void writeLine(const QByteArray& line) override
    {
        callAllowed();
        require(!portClosed_, "nothing is written after the port closes");
        written_.append(line);
    }
    void startReplyTimer() override
    {
        callAllowed();
        timerArmed_ = true;
    }
    void stopReplyTimer() override
    {
        callAllowed();
        timerArmed_ = false;
    }
    void showOperation(const QString&) override { display(); }
    void showSection(const QString&) override { display(); }
    void showGauge(int percent) override
    {
        require(percent >= 0 && percent <= 100, "the gauge stays within 0..100");
        display();
    }
    TimeoutAnswer askTimeout(const UserMessage&) override
    {
        const TimeoutAnswer answer = answer_;
        display();
        return answer;
    }
    void showMessage(const UserMessage&) override { display(); }
    void closePort() override
    {
        callAllowed();
        portClosed_ = true;
    }
    void finished(TransferOutcome outcome) override
    {
        require(finishes_ == 0, "a run ends once");
        ++finishes_;
        require(!timerArmed_, "an ended run leaves no time-out armed");
        if (outcome == TransferOutcome::Completed && operation_ == TransferOperation::Obtain && session_)
            require(session_->readEveryRecord(), "a completed obtain has read every record");
    }

private:
    void callAllowed() const { require(finishes_ == 0, "no host call after the run has ended"); }

    void display()
    {
        callAllowed();
        ++displayCalls_;
        if (!nested_.empty() && session_) {
            const Event event = nested_.front();
            nested_.pop_front();
            ++depth_;
            apply(event);
            --depth_;
        }
    }

    void checkTopLevel()
    {
        if (!session_ || !session_->isRunning())
            return;
        require(session_->replyTimerArmed() && timerArmed_, "a running session has its time-out armed");
        require(!portClosed_, "a running session keeps its port");
    }

    void deliver(const QByteArray& chars)
    {
        if (session_ && !chars.isEmpty())
            session_->received(chars);
    }

    void apply(Event event)
    {
        switch (event) {
        case Event::Answer: {
            const QByteArray answer = answerTo(memory_, version_, session_->lastCommand());
            const qsizetype cut1 = answer.isEmpty() ? 0 : input_.next() % (answer.size() + 1);
            const qsizetype cut2 = cut1 + (answer.size() - cut1 > 0 ? input_.next() % (answer.size() - cut1 + 1) : 0);
            deliver(answer.left(cut1));
            deliver(answer.mid(cut1, cut2 - cut1));
            deliver(answer.mid(cut2));
            return;
        }
        case Event::LateAnswer: {
            if (written_.isEmpty())
                return;
            const qsizetype back = input_.next() % written_.size();
            deliver(answerTo(memory_, version_, written_[written_.size() - 1 - back]));
            return;
        }
        case Event::Characters: {
            QByteArray chars;
            const int length = input_.next() % 48;
            for (int i = 0; i < length; ++i)
                chars.append(char(input_.next()));
            deliver(chars);
            return;
        }
        case Event::Mutated: {
            QByteArray answer = answerTo(memory_, version_, session_->lastCommand());
            if (answer.isEmpty())
                return;
            const qsizetype at = input_.next() % answer.size();
            answer[at] = char(input_.next());
            deliver(answer);
            return;
        }
        case Event::TimeOut: {
            answer_ = input_.next() % 4 == 0 ? TimeoutAnswer::Cancel : TimeoutAnswer::Retry;
            const bool armed = session_->replyTimerArmed();
            const QByteArray last = session_->lastCommand();
            const qsizetype before = written_.size();
            const int resends = session_->resendsOfCommand();
            const int calls = displayCalls_;
            const bool nestedWaiting = !nested_.empty();
            session_->replyTimedOut();
            if (!armed) {
                require(written_.size() == before && displayCalls_ == calls, "a time-out while none is armed does nothing");
                return;
            }
            // Nothing else happened while the question was open: Retry wrote
            // the last command again, exactly, and nothing more.
            if (answer_ == TimeoutAnswer::Retry && !nestedWaiting && session_ && session_->isRunning()) {
                require(written_.size() == before + 1 && written_.back() == last,
                        "Retry resends exactly the last command");
                require(session_->resendsOfCommand() == resends + 1, "a resend is counted for its command");
            }
            return;
        }
        case Event::Cancel:
            session_->cancel();
            return;
        case Event::PortFailed: {
            const qsizetype before = written_.size();
            const bool wasRunning = session_->isRunning();
            portFailed_ = portFailed_ || wasRunning;
            session_->portFailed(linkFailedMessage(QStringLiteral("/dev/fuzz"), QStringLiteral("gone")));
            require(written_.size() == before, "nothing is written after the port failed");
            // From inside a display call the run may be ending already (its
            // own failure message); it ends when that returns.
            if (wasRunning && depth_ == 0)
                require(finishes_ == 1, "a failed port ends the run");
            return;
        }
        case Event::Destroy: {
            // A run whose port failed can send nothing more.
            const bool programming = isProgrammingOperation(operation_) && session_->transferStarted()
                                     && session_->isRunning() && !portFailed_;
            const qsizetype returnsBefore = written_.count(ReturnToLastUserLine);
            const bool wasRunning = session_->isRunning();
            session_.reset();
            if (wasRunning)
                require(finishes_ == 1, "destroying a session ends its run");
            if (programming)
                require(written_.count(ReturnToLastUserLine) == 2, "a destroyed programming run returns as Cancel does");
            else if (wasRunning)
                require(written_.count(ReturnToLastUserLine) == returnsBefore, "a destroyed run writes nothing else");
            return;
        }
        case Event::Nested:
            if (nested_.size() < 4)
                nested_.push_back(Event(input_.next() % std::uint8_t(Event::Nested)));
            return;
        case Event::Count:
            return;
        }
    }

    Input& input_;
    TransferOperation operation_;
    QByteArray version_;
    const Configuration memory_ = exchangeMemory();
    Configuration config_;
    std::unique_ptr<TransferSession> session_;

    QByteArrayList written_;
    std::deque<Event> nested_;
    TimeoutAnswer answer_ = TimeoutAnswer::Retry;
    bool timerArmed_ = false;
    bool portClosed_ = false;
    bool portFailed_ = false;
    int finishes_ = 0;
    int displayCalls_ = 0;
    int depth_ = 0;  // events applied from inside display calls
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input input(data, size);
    // Mostly the full runs, where most can go wrong; every operation now and
    // then.
    using enum TransferOperation;
    static const TransferOperation Operations[] = {ProgramAll,     Obtain,       ProgramAll,  Obtain,
                                                   ExtensionsOnly, TieLinesOnly, PaLinesOnly, PinsOnly,
                                                   SystemOnly,     ResetFactory, ResetLastUser, Obtain};
    const TransferOperation operation = Operations[input.next() % std::size(Operations)];
    static const char* const Versions[] = {"01", "01", "01", "01", "01", "01", "00", "02"};
    Harness harness(input, operation, Versions[input.next() % std::size(Versions)]);
    harness.run();
    return 0;
}
