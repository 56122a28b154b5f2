#pragma once

namespace keelwise {

// SIGTERM and SIGINT end the event loop (QCoreApplication::quit) instead of
// the process, so the program can tidy up; SIGPIPE is ignored. Call once,
// after the application object exists; false when the handlers cannot be
// installed.
bool quitOnTerminationSignals();

}  // namespace keelwise
