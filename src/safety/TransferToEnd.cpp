/*
 * Makes an asynchronous transfer look synchronous: a local event loop turns until the driver
 * reports its end, while a timer asks the caller every 50 ms whether to cancel.
 */
#include "safety/TransferToEnd.h"

#include <QEventLoop>
#include <QTimer>

namespace keelwise {

TransferEnd TransferToEnd::run(Configuration& config, TransferOperation operation, ObtainTally* tally,
                               const TransferScope& scope)
{
    lastOutcome_.reset();
    lastVersionReply_.clear();
    TransferDriver driver(config, display_);
    if (replyTimeoutMs_)
        driver.setReplyTimeout(*replyTimeoutMs_);
    if (driverSetup_)
        driverSetup_(driver);
    driver_ = &driver;
    // Clears driver_ on each way out, the early return included. Being declared after the driver,
    // it is destroyed before it, so runningDriver() does not point at a driver that is gone.
    struct Forget {
        const TransferDriver*& driver;
        ~Forget() { driver = nullptr; }
    } forget{driver_};

    QEventLoop loop;
    QObject::connect(&driver, &TransferDriver::runFinished, &loop, &QEventLoop::quit);
    // A signal handler may only set a flag; it is looked at here.
    QTimer cancelPoll;
    cancelPoll.setInterval(50);
    QObject::connect(&cancelPoll, &QTimer::timeout, &driver, [this, &driver] {
        if (cancelRequested_ && cancelRequested_())
            driver.cancel();
    });

    if (!driver.start(operation, port_, scope))
        return TransferEnd::PortNotOpened;
    // A run that ended inside start() has already sent runFinished; entering the loop then would
    // wait for a signal that is not coming.
    if (driver.isRunning()) {
        cancelPoll.start();
        loop.exec();
    }
    if (tally)
        *tally = driver.session().tally();
    lastOutcome_ = driver.outcome();
    lastVersionReply_ = driver.versionReply();
    return driver.outcome() == TransferOutcome::Completed ? TransferEnd::Completed : TransferEnd::Stopped;
}

}  // namespace keelwise
