#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

namespace keelwise {

// One direction of a serial line. Bytes handed in leave through the sink in
// order: each item after its pause (counted from when it was handed in or
// from the end of the item before, whichever is later) and, at a set speed,
// each character when a real line would have finished carrying it (10 bits
// per character: start, eight data bits, stop). Everything waits on a timer
// of the event loop; nothing blocks.
class PacedLine : public QObject {
    Q_OBJECT

public:
    using Sink = std::function<void(const QByteArray&)>;

    explicit PacedLine(Sink sink, QObject* parent = nullptr);

    // Characters per second = baud / 10; 0 (the default) carries bytes at
    // once.
    void setBaud(int baud);
    int baud() const { return baud_; }

    void send(int delayMs, const QByteArray& bytes);
    // Runs `action` once everything handed in before it has been carried
    // (at once when the line is idle).
    void afterCarried(std::function<void()> action);
    // Drops everything not yet carried, and the actions waiting.
    void clear();
    bool isIdle() const { return queue_.empty(); }

private:
    struct Item {
        qint64 queuedNs;
        qint64 delayNs;
        QByteArray bytes;
        std::function<void()> action;  // instead of bytes
    };

    void pump();
    void wakeAt(qint64 ns);
    qint64 charNs() const;

    Sink sink_;
    int baud_ = 0;
    std::deque<Item> queue_;
    qint64 headStartNs_ = -1;  // when the head item's first character starts
    qsizetype headSent_ = 0;
    qint64 lineFreeNs_ = 0;     // when the last character carried had arrived
    quint64 generation_ = 0;    // bumped by clear(), which a sink may call
    QElapsedTimer clock_;
    QTimer timer_;
};

}  // namespace keelwise
