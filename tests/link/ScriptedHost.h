#pragma once

// A transfer host for the state machine alone: it records what the session
// asks for, and replies arrive only when the test delivers them, never from
// inside a write (as on a real port). A hook runs inside every call that
// may run an event loop in the real program (the display calls), as events
// do under a message box or while progress lets pending input run.
#include "link/TransferHost.h"
#include "link/TransferSession.h"

#include <QByteArrayList>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace keelwise::linktest {

// The host calls that may run an event loop.
enum class HostCall { Operation, Section, Gauge, Timeout, Message };

class ScriptedHost : public TransferHost {
public:
    void writeLine(const QByteArray& line) override
    {
        if (portCloses > 0)
            ++writesAfterClose;
        written.append(line);
        if (responder) {
            const QByteArray reply = responder(line);
            if (!reply.isEmpty())
                pending.push_back(reply);
        }
    }
    void startReplyTimer() override { timerArmed = true; ++timerStarts; }
    void stopReplyTimer() override { timerArmed = false; }
    void showOperation(const QString& text) override
    {
        operations.append(text);
        inside(HostCall::Operation);
    }
    void showSection(const QString& text) override
    {
        sections.append(text);
        inside(HostCall::Section);
    }
    void showGauge(int percent) override
    {
        gauge.push_back(percent);
        inside(HostCall::Gauge);
    }
    TimeoutAnswer askTimeout(const UserMessage& question) override
    {
        questions.append(question.text);
        if (whileAsking)
            whileAsking();
        inside(HostCall::Timeout);
        if (answers.empty())
            return TimeoutAnswer::Cancel;
        const TimeoutAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void showMessage(const UserMessage& message) override
    {
        messages.push_back(message);
        inside(HostCall::Message);
    }
    void closePort() override { ++portCloses; closedAfterWrites = written.size(); }
    void finished(TransferOutcome result) override
    {
        outcome = result;
        ++finishes;
    }

    // Delivers the replies queued by the responder until none is left.
    void pump(TransferSession& session)
    {
        while (!pending.empty()) {
            const QByteArray chars = pending.front();
            pending.pop_front();
            session.received(chars);
        }
    }

    std::function<QByteArray(const QByteArray&)> responder;
    // Runs while the question is open, as events do under a modal box.
    std::function<void()> whileAsking;
    // Runs inside every display call; `displayCalls` counts them (from 1).
    std::function<void(HostCall)> during;
    std::deque<QByteArray> pending;
    std::deque<TimeoutAnswer> answers;

    QByteArrayList written;
    QStringList operations;
    QStringList sections;
    std::vector<int> gauge;
    QStringList questions;
    std::vector<UserMessage> messages;
    bool timerArmed = false;
    int timerStarts = 0;
    int portCloses = 0;
    int writesAfterClose = 0;
    int finishes = 0;
    int displayCalls = 0;
    qsizetype closedAfterWrites = -1;
    std::optional<TransferOutcome> outcome;

private:
    void inside(HostCall call)
    {
        ++displayCalls;
        if (during)
            during(call);
    }
};

}  // namespace keelwise::linktest
