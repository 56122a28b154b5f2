/*
 * Shows a core message as a modal Qt message box with the matching icon; the call returns once the
 * user has closed the box.
 */
#include "shell/common/MessageBoxes.h"

namespace keelwise {

QMessageBox::Icon messageBoxIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Stop:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::None:
        // None, like a value outside the enum, ends at NoIcon below.
        break;
    }
    return QMessageBox::NoIcon;
}

void showUserMessage(QWidget* parent, const UserMessage& message)
{
    QMessageBox box(messageBoxIcon(message.icon), message.title, message.text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace keelwise
