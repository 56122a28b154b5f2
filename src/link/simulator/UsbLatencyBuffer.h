#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>

namespace keelwise {

// A USB-serial adapter between the line and the host, as common chips
// behave without low-latency mode: received bytes wait in the chip until a
// packet's worth is there or its latency timer runs out. A latency of 0
// passes bytes on at once.
class UsbLatencyBuffer : public QObject {
    Q_OBJECT

public:
    using Sink = std::function<void(const QByteArray&)>;
    // Bytes of one USB packet that carry data (64 less two status bytes).
    static constexpr int PacketBytes = 62;

    UsbLatencyBuffer(int latencyMs, Sink sink, QObject* parent = nullptr);

    void receive(const QByteArray& bytes);
    // Drops whatever is held.
    void clear();
    qsizetype heldBytes() const { return held_.size(); }

private:
    void flush();

    int latencyMs_;
    Sink sink_;
    QByteArray held_;
    QTimer timer_;
};

}  // namespace keelwise
