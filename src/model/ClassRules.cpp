/*
 * Links an extension's class number to its features: which class follows a manual feature change,
 * which record to copy features from, and which index a name stands for. The configuration is only
 * read here, so storing the result is left to the caller.
 */
#include "model/ClassRules.h"

#include "model/BuiltinTables.h"

namespace keelwise {

int classAfterFeatureChange(int feature, bool on)
{
    return feature == FeatureExtensionEnabled && !on ? ClassDisabled : ClassCustom;
}

const ClassOfServiceRecord* classToCopy(const Configuration& config, int classIndex)
{
    return classIndex > ClassCustom ? config.classAt(classIndex) : nullptr;
}

std::optional<int> classNamed(const Configuration& config, const QString& name, int current)
{
    const QString wanted = name.trimmed();
    const auto nameOf = [&config](int i) { return config.Classes[std::size_t(i)].Name.text().trimmed(); };
    // The classAt test comes first because nameOf indexes the table unchecked.
    if (config.classAt(current) && nameOf(current) == wanted)
        return current;
    // Two full passes let an exact match at a higher index win: with "Bar" at 2 and "BAR" at 5,
    // "BAR" gives 5.
    for (Qt::CaseSensitivity sensitivity : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
        for (int i = 0; i < config.classCount(); ++i) {
            if (nameOf(i).compare(wanted, sensitivity) == 0)
                return i;
        }
    }
    return std::nullopt;
}

}  // namespace keelwise
