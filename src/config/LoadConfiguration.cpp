/*
 * Loads a file on top of a new configuration built from the template, so records beyond the file's
 * own ranges hold the template's contents.
 */
#include "config/LoadConfiguration.h"

#include "config/NewConfiguration.h"
#include "config/ProgramFolder.h"

#include <QDir>

namespace keelwise {

TemplateChoice templateChoiceForFile(const QString& path)
{
    const int digits = peekExtDigits(path);
    // An unreadable file peeks as -1 and takes numbering 1 here; reading it afterwards reports the
    // actual failure.
    return TemplateChoice{Configuration::MaxSlots, digits < 0 ? 1 : digits};
}

LoadResult loadConfigurationFile(Configuration& config, ProgramSettings& settings, const QString& path,
                                 const QString& folder)
{
    const TemplateChoice choice = templateChoiceForFile(path);
    Configuration loaded;
    const FileResult base = buildNewConfiguration(loaded, settings, choice.slotCount, choice.extDigits, folder);
    // Each failure returns the path of the file at fault, here the template and below the
    // configuration file.
    if (!base.ok())
        return LoadResult{base, templatePath(folder, choice.extDigits)};
    const FileResult read = ReadConfigurationFile(loaded, path);
    if (!read.ok())
        return LoadResult{read, path};
    loaded.DocumentChanged = false;
    // Assigned only after both steps succeed, so a failure leaves `config` untouched.
    config = loaded;
    return {};
}

void applyObtainedConfiguration(Configuration& config, bool recordsReceived)
{
    config.applyNumberingLimits();
    if (recordsReceived)
        config.DocumentChanged = true;
}

UserMessage fileFailureMessage(const FileResult& result, const QString& path)
{
    UserMessage message = result.message;
    message.text += QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(path);
    return message;
}

}  // namespace keelwise
