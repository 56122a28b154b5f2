/*
 * Fills a configuration for a new document in layers, each later step overwriting what the earlier
 * ones set.
 */
#include "file/NewConfiguration.h"

#include "file/ProgramFolder.h"
#include "model/BuiltinTables.h"

namespace keelwise {

FileResult buildNewConfiguration(Configuration& config, ProgramSettings& settings, int slotCount,
                                 int extDigits, const QString& folder)
{
    InitTables(config, settings);
    config.setSlotCount(slotCount);
    config.System.ShipName.setText(QStringLiteral("UnNamed"));
    const FileResult result = ReadConfigurationFile(config, templatePath(folder, extDigits));
    // The chosen size wins over the template's.
    config.setSlotCount(slotCount);
    // Set whatever the read returned, so a document whose template failed still counts as changed.
    config.DocumentChanged = true;
    return result;
}

}  // namespace keelwise
