/*
 * Turns configuration file bytes into a complete configuration: the numbering found in the bytes
 * picks a template, a fresh configuration is built from it, and the file is decoded over that. The
 * path version only adds the reading and then hands over to the bytes version. An obtain starts
 * from the same builder with a fixed choice and is finished by applyObtainedConfiguration once the
 * records are in.
 */
#include "file/LoadConfiguration.h"

#include "file/NewConfiguration.h"
#include "file/ProgramFolder.h"

#include <QDir>

namespace keelwise {

TemplateChoice templateChoiceForBytes(const QByteArray& bytes)
{
    // Bytes too short to hold the field give -1, which becomes 1, so an empty array selects the
    // three-digit template.
    const int digits = peekExtDigits(bytes);
    return TemplateChoice{Configuration::MaxSlots, digits < 0 ? 1 : digits};
}

TemplateChoice templateChoiceForFile(const QString& path)
{
    QByteArray bytes;
    readConfigurationFileBytes(path, bytes);
    return templateChoiceForBytes(bytes);
}

LoadResult loadConfigurationFile(Configuration& config, ProgramSettings& settings, const QString& path,
                                 const QString& folder)
{
    // Opened once: the numbering is read from the same bytes that are then
    // decoded, so a FIFO or a file replaced in between cannot fool it.
    QByteArray bytes;
    const FileResult opened = readConfigurationFileBytes(path, bytes);
    if (!opened.ok())
        return LoadResult{opened, path};
    return loadConfigurationBytes(config, settings, bytes, path, folder);
}

LoadResult loadConfigurationBytes(Configuration& config, ProgramSettings& settings, const QByteArray& bytes,
                                  const QString& name, const QString& folder)
{
    // Both steps work on a local configuration, so a failed template or a damaged file leaves the
    // caller's `config` as it was.
    const TemplateChoice choice = templateChoiceForBytes(bytes);
    Configuration loaded;
    const FileResult base = buildNewConfiguration(loaded, settings, choice.slotCount, choice.extDigits, folder);
    if (!base.ok())
        return LoadResult{base, templatePath(folder, choice.extDigits)};
    const FileResult read = readConfigurationBytes(loaded, bytes);
    if (!read.ok())
        return LoadResult{read, name};
    // Building marks the configuration as changed and decoding leaves the flags alone, so the flag
    // is cleared here, before the copy.
    loaded.DocumentChanged = false;
    config = loaded;
    return {};
}

TemplateChoice obtainTemplateChoice()
{
    return TemplateChoice{Configuration::MaxSlots, 1};
}

FileResult buildObtainConfiguration(Configuration& config, ProgramSettings& settings, const QString& folder)
{
    const TemplateChoice choice = obtainTemplateChoice();
    return buildNewConfiguration(config, settings, choice.slotCount, choice.extDigits, folder);
}

void applyObtainedConfiguration(Configuration& config, bool recordsReceived)
{
    config.applyNumberingLimits();
    // The flag is only ever raised here: a run that received nothing keeps earlier unsaved changes
    // marked.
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
