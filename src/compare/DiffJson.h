#pragma once

#include "compare/ConfigurationDiff.h"

#include <QJsonObject>

namespace keelwise {

// The differences as JSON: {"same", "a", "b", "recordsCompared",
// "differences": [{"record", "kind", "index", "fields": [{"field", "name",
// "a", "b"}]} or {"record", "kind", "index", "onlyIn": "a"|"b"}]}. "field"
// is the stored name ("Features(0)"), "name" the windows' caption
// ("Extension Enabled"); "a" and "b" the values as stored. `nameA` and
// `nameB` say what was compared (file names, or the exchange).
QJsonObject diffToJson(const ConfigurationDiff& diff, const QString& nameA, const QString& nameB);

}  // namespace keelwise
