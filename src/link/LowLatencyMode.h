#pragma once

#include <functional>

struct serial_struct;

namespace keelwise {

// USB-serial chips hold received bytes until their buffer fills or a
// latency timer runs out (16 ms by default), which a short reply nearly
// always waits for. Low-latency mode asks the driver to pass bytes on at
// once. Drivers without it (a pseudo-terminal, many adapters) refuse; that
// is no error, the line only stays slower.
class LowLatencyMode {
public:
    enum class Outcome {
        NotAsked,   // no device open
        Enabled,    // the driver took the request
        AlreadyOn,  // it was on already; close leaves it on
        Refused,    // the driver has no such mode or would not set it
    };

    // The driver's serial-info request (TIOCGSERIAL or TIOCSSERIAL) on a
    // descriptor; 0 or the errno value. Tests replace it to see what is
    // asked.
    using SerialInfoCall = std::function<int(int descriptor, unsigned long request, serial_struct* info)>;
    static SerialInfoCall systemCall();

    explicit LowLatencyMode(SerialInfoCall call = systemCall());

    // Asks for low-latency mode and remembers what to put back.
    Outcome enable(int descriptor);
    // Clears the flag again if enable() set it; other flags are left as the
    // driver has them now.
    void restore(int descriptor);

    Outcome outcome() const { return outcome_; }
    // The errno value of a refusal; 0 when the driver accepted the request
    // but did not keep the flag.
    int refusal() const { return refusal_; }

private:
    SerialInfoCall call_;
    Outcome outcome_ = Outcome::NotAsked;
    int refusal_ = 0;
};

}  // namespace keelwise
