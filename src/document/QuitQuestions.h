#pragma once

#include "model/UserMessage.h"

namespace keelwise {

// Asked when the program is told to end while a transfer runs (Yes ends the
// run as Cancel does, then the program).
UserMessage stopTransferToQuitQuestion();

}  // namespace keelwise
