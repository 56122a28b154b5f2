#pragma once

#include "file/ConfigFile.h"
#include "model/Configuration.h"
#include "model/ProgramSettings.h"

#include <QString>

namespace keelwise {

// The new configuration a file is read over when there is none yet: the
// full size, and the template of the file's own numbering, so that the
// records the file does not hold match its numbers (three digits when the
// file cannot be told).
struct TemplateChoice {
    int slotCount = Configuration::MaxSlots;
    int extDigits = 1;
};
TemplateChoice templateChoiceForFile(const QString& path);
TemplateChoice templateChoiceForBytes(const QByteArray& bytes);

struct LoadResult {
    FileResult result;
    QString failedPath;  // the template or the file that could not be read

    bool ok() const { return result.ok(); }
};

// Builds that configuration from the templates in `folder` and reads the
// file over it. The result counts as unchanged.
LoadResult loadConfigurationFile(Configuration& config, ProgramSettings& settings, const QString& path,
                                 const QString& folder);
// The same for file bytes held elsewhere (a logbook's); `name` is what a
// failure names.
LoadResult loadConfigurationBytes(Configuration& config, ProgramSettings& settings, const QByteArray& bytes,
                                  const QString& name, const QString& folder);

// The configuration an obtain reads the exchange into when no configuration
// is open or named: a new one of the full size with three-digit numbering,
// from the templates in `folder`. The choice alone is for callers that
// build new configurations their own way.
TemplateChoice obtainTemplateChoice();
FileResult buildObtainConfiguration(Configuration& config, ProgramSettings& settings, const QString& folder);

// What an obtain run leaves in the configuration: the numbering received
// decides the valid range (as it does when the technician switches it by
// hand), and received records are changes that are not in any file yet.
void applyObtainedConfiguration(Configuration& config, bool recordsReceived);

// A failed read or write as the user sees it: the core's text (with the
// system's reason) and the file it concerns.
UserMessage fileFailureMessage(const FileResult& result, const QString& path);

}  // namespace keelwise
