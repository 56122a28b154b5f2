#pragma once

#include "compare/RecordKind.h"

#include <QString>

namespace keelwise {

// A stored field as a reader knows it: the caption the editor windows give
// its control ("Extension Enabled", "Ext No", "Fax Gain", "Access Digit 5
// (0)"). A field no window shows keeps its stored name, with the element
// of an array field ("ExchangeData1", "Features(12)").
//
// `field` is the stored name; `element` the array element, or -1 for a
// field that is no array.
QString readableFieldName(RecordKind kind, const QString& field, int element = -1);

// The stored name of a field or of one array element: "PinId",
// "Features(4)".
QString storedFieldName(const QString& field, int element = -1);

}  // namespace keelwise
