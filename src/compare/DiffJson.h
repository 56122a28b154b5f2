#pragma once

#include "compare/ConfigurationDiff.h"

#include <QJsonObject>

namespace keelwise {

// The differences as JSON: {"same", "a", "b", "recordsCompared",
// "differences": [{"record", "kind", "index", "fields": [{"field", "a",
// "b"}]} or {"record", "kind", "index", "onlyIn": "a"|"b"}]}. `nameA` and
// `nameB` say what was compared (file names, or the exchange).
QJsonObject diffToJson(const ConfigurationDiff& diff, const QString& nameA, const QString& nameB);

}  // namespace keelwise
