#pragma once

// What the logbook window's details pane says about entries, from the
// logbook's own functions; PIN codes masked.
#include "logbook/Logbook.h"

#include <QDateTime>
#include <QString>

namespace keelwise {

// An entry's time in local time, "2026-12-24 10:15:00".
QString entryTimeText(const QDateTime& utc);
// "entry 12", as a comparison names its sides.
QString entryName(qint64 id);

// The entry's heading and facts, then what it changed and against what.
QString entryChangesText(const Logbook& logbook, const LogEntry& entry);
// The differences between the configurations of two entries, `first`'s
// values first; or why they cannot be compared.
QString entriesComparedText(const Logbook& logbook, qint64 first, qint64 second);

}  // namespace keelwise
