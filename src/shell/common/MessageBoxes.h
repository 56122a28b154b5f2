#pragma once

#include "model/UserMessage.h"

#include <QMessageBox>

class QWidget;

namespace keelwise {

// The message box of a core message, with its title and icon and an OK
// button.
void showUserMessage(QWidget* parent, const UserMessage& message);

QMessageBox::Icon messageBoxIcon(MessageIcon icon);

}  // namespace keelwise
