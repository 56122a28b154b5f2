/*
 * Collects line bytes and passes them on in full packets, or as a shorter rest when the timer runs
 * out.
 */
#include "link/simulator/UsbLatencyBuffer.h"

namespace keelwise {

UsbLatencyBuffer::UsbLatencyBuffer(int latencyMs, Sink sink, QObject* parent)
    : QObject(parent), latencyMs_(latencyMs), sink_(std::move(sink))
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &UsbLatencyBuffer::flush);
}

void UsbLatencyBuffer::receive(const QByteArray& bytes)
{
    if (latencyMs_ <= 0) {
        sink_(bytes);
        return;
    }
    held_ += bytes;
    bool sentPacket = false;
    // 130 bytes go out as two packets of 62, and 6 stay held. Each packet is removed before the
    // sink runs, so a sink that calls clear ends the loop.
    while (held_.size() >= PacketBytes) {
        const QByteArray packet = held_.left(PacketBytes);
        held_.remove(0, PacketBytes);
        sentPacket = true;
        sink_(packet);
    }
    if (held_.isEmpty()) {
        timer_.stop();
        return;
    }
    // The chip's timer starts again with every packet it sends.
    if (sentPacket || !timer_.isActive())
        timer_.start(latencyMs_);
}

void UsbLatencyBuffer::clear()
{
    held_.clear();
    timer_.stop();
}

void UsbLatencyBuffer::flush()
{
    if (held_.isEmpty())
        return;
    const QByteArray bytes = held_;
    // Emptied before the sink runs, so bytes received during the call start a fresh wait.
    held_.clear();
    sink_(bytes);
}

}  // namespace keelwise
