#pragma once

#include "model/UserMessage.h"

#include <QString>

namespace keelwise {

// The words of the printing problems the user is told about.
UserMessage printStartFailedMessage(const QString& target);
UserMessage printPageFailedMessage(const QString& target);
UserMessage printFinishFailedMessage(const QString& target);
UserMessage noPrinterMessage();
UserMessage unknownPrinterMessage(const QString& name);
UserMessage reportFileFailedMessage(const QString& path, const QString& reason);

}  // namespace keelwise
