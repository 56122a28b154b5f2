#pragma once

#include "config/UserMessage.h"

#include <QString>

namespace keelwise {

// Every text the exchange link shows, with its icon and title.

UserMessage invalidComPortMessage();
// The port could not be selected or opened; `code` is the port's error code.
UserMessage portErrorMessage(int code);
// The reply time-out question (answered Retry or Cancel).
UserMessage notRespondingMessage();
UserMessage newProgramVersionMessage();  // the exchange is newer
UserMessage newEpromMessage();           // the exchange is older
UserMessage mixedNumberingMessage();
// The open port `device` failed in mid-run; `reason` is the system's words.
UserMessage linkFailedMessage(const QString& device, const QString& reason);

}  // namespace keelwise
