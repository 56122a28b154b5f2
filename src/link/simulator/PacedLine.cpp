/*
 * Queues byte items and actions and works them off from the head in one loop. Handing something in
 * starts the loop only when the queue was empty; otherwise the timer, or a loop already running,
 * gets to it in turn. At a set speed, times are computed from the head's start and the character
 * length, not from when the timer fired, so late wake-ups do not add up.
 */
#include "link/simulator/PacedLine.h"

#include <algorithm>

namespace keelwise {

namespace {
constexpr qint64 NsPerMs = 1000000;
// A timer wakes on a whole millisecond, usually a little late; characters
// due within half a millisecond go now, so that on average they leave on
// time instead of always late.
constexpr qint64 ToleranceNs = NsPerMs / 2;
}  // namespace

PacedLine::PacedLine(Sink sink, QObject* parent) : QObject(parent), sink_(std::move(sink))
{
    clock_.start();
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &PacedLine::pump);
}

void PacedLine::setBaud(int baud)
{
    baud_ = std::max(0, baud);
}

// Needs baud_ above 0, which pump tests before each call. At 9600 baud a character takes 10 *
// 1000000000 / 9600 = 1041666 ns.
qint64 PacedLine::charNs() const
{
    return 10 * qint64(1000000000) / baud_;
}

void PacedLine::send(int delayMs, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    queue_.push_back({clock_.nsecsElapsed(), qint64(std::max(0, delayMs)) * NsPerMs, bytes, {}});
    if (queue_.size() == 1)
        pump();
}

void PacedLine::afterCarried(std::function<void()> action)
{
    queue_.push_back({clock_.nsecsElapsed(), 0, {}, std::move(action)});
    if (queue_.size() == 1)
        pump();
}

void PacedLine::clear()
{
    // lineFreeNs_ is kept: bytes sent after a clear still wait until the last character carried
    // has ended.
    queue_.clear();
    headStartNs_ = -1;
    headSent_ = 0;
    ++generation_;
    timer_.stop();
}

void PacedLine::pump()
{
    const quint64 generation = generation_;
    while (!queue_.empty()) {
        if (queue_.front().action) {
            // Taken off the queue before it runs, so the action may itself send or clear.
            const std::function<void()> action = std::move(queue_.front().action);
            queue_.pop_front();
            action();
            if (generation != generation_)
                return;  // the action cleared the line
            continue;
        }
        const qint64 now = clock_.nsecsElapsed();
        if (headStartNs_ < 0) {
            const Item& head = queue_.front();
            // Queued at 10 ms with a 5 ms pause while the line is busy until 30 ms, the item
            // starts at 35 ms.
            headStartNs_ = std::max(head.queuedNs, lineFreeNs_) + head.delayNs;
            headSent_ = 0;
        }
        const qsizetype size = queue_.front().bytes.size();
        const qint64 elapsed = now + ToleranceNs - headStartNs_;
        qsizetype due = 0;
        if (elapsed >= 0)
            due = baud_ > 0 ? qsizetype(std::min<qint64>(size, elapsed / charNs())) : size;
        if (due > headSent_) {
            const QByteArray chunk = queue_.front().bytes.mid(headSent_, due - headSent_);
            // Recorded before the sink runs. The item stays at the head meanwhile, so a sink that
            // sends more only appends and does not re-enter pump.
            headSent_ = due;
            lineFreeNs_ = baud_ > 0 ? headStartNs_ + due * charNs() : std::max(now, headStartNs_);
            sink_(chunk);
            if (generation != generation_)
                return;  // the sink cleared the line
        }
        if (headSent_ < size) {
            wakeAt(baud_ > 0 ? headStartNs_ + (headSent_ + 1) * charNs() : headStartNs_);
            return;
        }
        queue_.pop_front();
        headStartNs_ = -1;
    }
}

void PacedLine::wakeAt(qint64 ns)
{
    // Rounded up, so that the character is due on waking: 1041666 ns ahead less the tolerance is
    // 541666 ns, which becomes 1 ms.
    const qint64 wait = ns - ToleranceNs - clock_.nsecsElapsed();
    timer_.start(int(std::max<qint64>(0, (wait + NsPerMs - 1) / NsPerMs)));
}

}  // namespace keelwise
