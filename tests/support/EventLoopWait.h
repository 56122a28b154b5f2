#pragma once

// Runs the event loop until a condition holds, for tests of objects that
// work through timers and sockets.
#include <QCoreApplication>
#include <QElapsedTimer>

namespace keelwise::fixtures {

// Runs the event loop until `done` or `timeoutMs` have passed; says whether
// `done` holds.
template <typename Done>
bool waitFor(Done done, int timeoutMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return done();
}

}  // namespace keelwise::fixtures
