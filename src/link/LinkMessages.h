#pragma once

#include "model/UserMessage.h"

#include <QString>
#include <QStringList>

namespace keelwise {

// Every text the exchange link shows, with its icon and title.

UserMessage invalidComPortMessage();
// The port could not be selected or opened; `code` is the port's error code.
UserMessage portErrorMessage(int code);
// The port could not be opened for a reason the user can mend. `device`
// names the port as the user gave it (with the device it stands for).
// Permission denied: `group` owns the device node and may open it, so
// joining it helps (empty when unknown or when it would not help).
UserMessage permissionDeniedMessage(const QString& device, const QString& group);
// Permission denied, and only the node's owner `owner` may open it.
UserMessage ownerOnlyDeviceMessage(const QString& device, const QString& owner);
// Another program has the device open or has locked it.
UserMessage deviceBusyMessage(const QString& device);
// No such device; `existing` has one line for each serial device there is.
UserMessage noSuchDeviceMessage(const QString& device, const QStringList& existing);
// The name is a file or folder, not a device; `existing` as above.
UserMessage notSerialDeviceMessage(const QString& device, const QStringList& existing);
// The reply time-out question (answered Retry or Cancel).
UserMessage notRespondingMessage();
UserMessage newProgramVersionMessage();  // the exchange is newer
UserMessage newEpromMessage();           // the exchange is older
UserMessage mixedNumberingMessage();
// The open port `device` failed in mid-run; `reason` is the system's words.
UserMessage linkFailedMessage(const QString& device, const QString& reason);

}  // namespace keelwise
