/*
 * Composes the messages about the serial port and the exchange as values holding text, title and
 * icon; showing them and acting on the answer is left to the caller. Wording that several messages
 * share is kept in file-local constants and helpers, so that related messages stay alike. Device,
 * group and owner names are inserted as the caller passes them.
 */
#include "link/LinkMessages.h"

#include "link/PortChoice.h"
#include "link/SerialLink.h"
#include "model/BuiltinTables.h"

namespace keelwise {

namespace {
// The two titles differ in capitals and are not interchangeable.
const QString PortErrorTitle = QStringLiteral("KeelWISE");
const QString VersionTitle = QStringLiteral("keelWISE");
// Shared by the two version messages, each of which adds its own remedy on a new line.
const QString CannotProgram = QStringLiteral("This version of keelwise can not program the exchange");
}  // namespace

UserMessage invalidComPortMessage()
{
    // The exchange's words, and the ports there are to choose from.
    return {QStringLiteral("An invalid Com Port has been chosen (%1 to %2)").arg(FirstComPort).arg(LastComPort),
            AppTitle, MessageIcon::Exclamation};
}

UserMessage portErrorMessage(int code)
{
    return {QStringLiteral("An Error has occurred (") + QString::number(code) + QStringLiteral(")\n\nPlease try again"),
            PortErrorTitle, MessageIcon::Exclamation};
}

namespace {
QString permissionDeniedLead(const QString& device)
{
    // Ends with a blank line, so callers append their advice directly.
    return QStringLiteral("You may not use the serial device ") + device + QStringLiteral(" (permission denied).\n\n");
}
const QString AskAdministrator = QStringLiteral("Ask the computer's administrator for access to the device.");
}  // namespace

UserMessage permissionDeniedMessage(const QString& device, const QString& group)
{
    QString text = permissionDeniedLead(device);
    // Without a group to join, the administrator is the only advice left.
    if (group.isEmpty()) {
        text += AskAdministrator;
    } else {
        // For a group dialout the command reads sudo usermod -aG dialout $USER. The -a matters:
        // without it, -G would replace the user's other supplementary groups. $USER stays literal
        // for the shell to fill in, and the new login is needed because running sessions keep
        // their old groups.
        text += QStringLiteral("The device belongs to the group \"") + group
            + QStringLiteral("\". Join that group with\n    sudo usermod -aG ") + group
            + QStringLiteral(" $USER\nthen log out and log in again, and try once more.");
    }
    return {text, AppTitle, MessageIcon::Exclamation};
}

UserMessage ownerOnlyDeviceMessage(const QString& device, const QString& owner)
{
    // Joining a group would not help here, so the text goes straight to the administrator.
    return {permissionDeniedLead(device) + QStringLiteral("The device belongs to the user \"") + owner
                + QStringLiteral("\", and only its owner may open it. ") + AskAdministrator,
            AppTitle, MessageIcon::Exclamation};
}

UserMessage deviceBusyMessage(const QString& device)
{
    // The text promises that nothing was sent, so it suits only a failure to open the port, before
    // any traffic.
    return {QStringLiteral("The serial device ") + device
                + QStringLiteral(" is busy: another program has it open or has locked it. Nothing was sent.\n\n"
                                 "Close that program (a terminal program, another Keelwise) and try again."),
            AppTitle, MessageIcon::Exclamation};
}

namespace {

// The devices to choose from instead.
QString serialDeviceChoice(const QStringList& existing)
{
    // An empty list gets a sentence of its own instead of a heading with nothing under it.
    if (existing.isEmpty())
        return QStringLiteral("This computer has no serial devices now. Plug the adapter in and try again.");
    QString text = QStringLiteral("The serial devices of this computer:\n");
    // Entries are indented on lines of their own, and the closing sentence follows the last line
    // break.
    for (const QString& line : existing)
        text += QStringLiteral("    ") + line + QLatin1Char('\n');
    return text + QStringLiteral("Choose one of these and try again.");
}

}  // namespace

UserMessage noSuchDeviceMessage(const QString& device, const QStringList& existing)
{
    return {QStringLiteral("There is no serial device ") + device + QStringLiteral(".\n\n") + serialDeviceChoice(existing),
            AppTitle, MessageIcon::Exclamation};
}

UserMessage notSerialDeviceMessage(const QString& device, const QStringList& existing)
{
    // Same list as for a missing device; only the lead differs, since here the name does exist.
    return {device + QStringLiteral(" is not a serial device.\n\n") + serialDeviceChoice(existing), AppTitle,
            MessageIcon::Exclamation};
}

UserMessage notRespondingMessage()
{
    return {QStringLiteral("HelmCentral is not responding. \n\n Please make sure that the HelmCentral \nis connected and turned on."),
            AppTitle, MessageIcon::Exclamation};
}

UserMessage newProgramVersionMessage()
{
    return {CannotProgram + QStringLiteral("\r\nPlease obtain a new version of keelWISE"), VersionTitle,
            MessageIcon::Stop};
}

UserMessage newEpromMessage()
{
    return {CannotProgram + QStringLiteral("\r\nPlease obtain a new EPROM for the helmCENTRAL"), VersionTitle,
            MessageIcon::Stop};
}

UserMessage mixedNumberingMessage()
{
    // The only message here without an icon.
    return {QStringLiteral("There is a mixture of 2 and 3 digit Extensions"), AppTitle, MessageIcon::None};
}

UserMessage linkFailedMessage(const QString& device, const QString& reason)
{
    // Joined with + instead of arg(), so a percent sign in the device name or the system's words
    // stays as it is.
    return {QStringLiteral("The connection to the HelmCentral on ") + device + QStringLiteral(" has failed (") + reason
                + QStringLiteral(").\n\nPlease check the cable and the serial adapter, then try again."),
            AppTitle, MessageIcon::Exclamation};
}

}  // namespace keelwise
