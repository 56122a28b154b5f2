/*
 * Builds the messages for printing and report file failures by filling a name, and for files a
 * reason, into a fixed sentence; a shared helper adds the title and the stop icon. Nothing is
 * displayed here: the devices and the PDF file keep the message as their error, and it reaches the
 * caller in PrintResult.
 */
#include "print/PrintMessages.h"

#include "model/BuiltinTables.h"

namespace keelwise {

namespace {

UserMessage printingProblem(const QString& text)
{
    return UserMessage{text, AppTitle, MessageIcon::Stop};
}

}  // namespace

UserMessage printStartFailedMessage(const QString& target)
{
    return printingProblem(QStringLiteral("Unable to start printing on %1.").arg(target));
}

UserMessage printPageFailedMessage(const QString& target)
{
    return printingProblem(
        QStringLiteral("%1 reported an error while printing; printing has been stopped.").arg(target));
}

UserMessage printFinishFailedMessage(const QString& target)
{
    return printingProblem(QStringLiteral("%1 reported an error at the end of printing; "
                                          "the report may be incomplete.")
                               .arg(target));
}

UserMessage noPrinterMessage()
{
    return printingProblem(QStringLiteral("No printer is installed."));
}

UserMessage unknownPrinterMessage(const QString& name)
{
    return printingProblem(QStringLiteral("There is no printer named '%1'.").arg(name));
}

UserMessage reportFileFailedMessage(const QString& path, const QString& reason)
{
    // Both values go in with one arg() call, so a path that itself contains "%2" is not mistaken
    // for the place of the reason.
    return printingProblem(QStringLiteral("Unable to write the report to '%1': %2").arg(path, reason));
}

}  // namespace keelwise
