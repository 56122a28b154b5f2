#include "link/LinkMessages.h"

#include "config/BuiltinTables.h"

namespace keelwise {

namespace {
const QString PortErrorTitle = QStringLiteral("KeelWISE");
const QString VersionTitle = QStringLiteral("keelWISE");
const QString CannotProgram = QStringLiteral("This version of keelwise can not program the exchange");
}  // namespace

UserMessage invalidComPortMessage()
{
    return {QStringLiteral("An invalid Com Port has been chosen"), AppTitle, MessageIcon::Exclamation};
}

UserMessage portErrorMessage(int code)
{
    return {QStringLiteral("An Error has occurred (") + QString::number(code) + QStringLiteral(")\n\nPlease try again"),
            PortErrorTitle, MessageIcon::Exclamation};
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
    return {QStringLiteral("There is a mixture of 2 and 3 digit Extensions"), AppTitle, MessageIcon::None};
}

UserMessage linkFailedMessage(const QString& device, const QString& reason)
{
    return {QStringLiteral("The connection to the HelmCentral on ") + device + QStringLiteral(" has failed (") + reason
                + QStringLiteral(").\n\nPlease check the cable and the serial adapter, then try again."),
            AppTitle, MessageIcon::Exclamation};
}

}  // namespace keelwise
