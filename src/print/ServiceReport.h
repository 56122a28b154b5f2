#pragma once

#include "compare/ConfigurationDiff.h"
#include "print/PrintRun.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace keelwise {

class PageDevice;

// What the service report of one run shows: plain values, so that the
// report needs nothing from where they are kept.
struct ServiceReportContent {
    QString ship;
    QDateTime time;  // when the run started, UTC; printed in local time
    QString technician;  // the user who ran it
    QString host;
    QString port;
    QString exchangeVersion;  // the exchange's version reply
    QString operation;        // "program", "changes-only", ...
    QString outcome;          // "ok", "differences", ...
    QString programVersion;
    bool simulator = false;  // the port was the exchange simulator
    // Old values in `a`, new ones in `b`: compareConfigurations(before, after).
    ConfigurationDiff changes;
    // What the changes are measured against: "the configuration read before
    // the run", "the ship's previous entry (12, 2026-12-20 10:15)", or a
    // sentence of its own ("The ship has no earlier entry.").
    QString changesAgainst;
    QString verify;  // the read-back's outcome in words; empty when there was none
    QStringList recordsWritten;  // for a run that wrote only some records
    qint64 entryId = 0;          // the logbook entry
    // PIN codes print masked ("****") unless this is set.
    bool showPins = false;
};

// Draws the report on `device` (Begin to EndDoc): one or more A4 sheets,
// each with the ship and "Service Report" at the top and "Page N of M" at
// the foot. Texts too long for their column wrap onto further lines; only
// the ship's name in the page heading, which has one line, is cut with an
// ellipsis.
PrintResult printServiceReport(const ServiceReportContent& content, PageDevice& device);

// Writes the report as an A4 PDF file, in one step: a failure leaves any
// earlier file at `path` as it was.
PrintResult printServiceReportToPdf(const ServiceReportContent& content, const QString& path);

}  // namespace keelwise
