/*
 * Switches a serial driver's ASYNC_LOW_LATENCY flag on by reading, setting and re-reading its
 * serial_struct, and later clears it. The two halves meet in outcome_: restore() sends requests
 * only after an enable() that ended in Enabled. Outside Linux, enable() refuses with ENOTTY.
 */
#include "link/LowLatencyMode.h"

#include <QtGlobal>
#include <cerrno>

#ifdef Q_OS_LINUX
#include <linux/serial.h>
#include <sys/ioctl.h>
#endif

namespace keelwise {

LowLatencyMode::SerialInfoCall LowLatencyMode::systemCall()
{
    return [](int descriptor, unsigned long request, serial_struct* info) -> int {
#ifdef Q_OS_LINUX
        return ::ioctl(descriptor, request, info) == 0 ? 0 : errno;
#else
        Q_UNUSED(descriptor);
        Q_UNUSED(request);
        Q_UNUSED(info);
        return ENOTTY;
#endif
    };
}

LowLatencyMode::LowLatencyMode(SerialInfoCall call) : call_(std::move(call)) {}

#ifdef Q_OS_LINUX

// Call restore() before enabling again: a second enable() finds the flag already set, records
// AlreadyOn, and restore() then leaves it on.
LowLatencyMode::Outcome LowLatencyMode::enable(int descriptor)
{
    refusal_ = 0;
    serial_struct info {};
    if (const int error = call_(descriptor, TIOCGSERIAL, &info)) {
        refusal_ = error;
        return outcome_ = Outcome::Refused;
    }
    if (info.flags & ASYNC_LOW_LATENCY)
        return outcome_ = Outcome::AlreadyOn;
    info.flags |= ASYNC_LOW_LATENCY;
    if (const int error = call_(descriptor, TIOCSSERIAL, &info)) {
        refusal_ = error;
        return outcome_ = Outcome::Refused;
    }
    // Some drivers take the request and drop the flag.
    serial_struct now {};
    // A failed re-read is no refusal: the set succeeded, so restore() must still clear the flag.
    if (call_(descriptor, TIOCGSERIAL, &now) == 0 && !(now.flags & ASYNC_LOW_LATENCY))
        return outcome_ = Outcome::Refused;
    return outcome_ = Outcome::Enabled;
}

void LowLatencyMode::restore(int descriptor)
{
    // Taken before the reset below, which makes a repeated restore() do nothing.
    const bool wasSet = outcome_ == Outcome::Enabled;
    outcome_ = Outcome::NotAsked;
    refusal_ = 0;
    if (!wasSet)
        return;
    serial_struct info {};
    if (call_(descriptor, TIOCGSERIAL, &info) != 0 || !(info.flags & ASYNC_LOW_LATENCY))
        return;
    info.flags &= ~ASYNC_LOW_LATENCY;
    call_(descriptor, TIOCSSERIAL, &info);
}

#else

LowLatencyMode::Outcome LowLatencyMode::enable(int)
{
    refusal_ = ENOTTY;
    return outcome_ = Outcome::Refused;
}

void LowLatencyMode::restore(int)
{
    outcome_ = Outcome::NotAsked;
    refusal_ = 0;
}

#endif

}  // namespace keelwise
