#pragma once

#include "check/CheckLocation.h"
#include "model/Configuration.h"

#include <QString>
#include <QStringList>

namespace keelwise {

// What one check run found, in the words of the error list window.
struct CheckResult {
    // Errors found; the configuration may be sent only when this is 0.
    int errorCount = 0;
    // The error list text with CR LF line ends: the messages between
    // "Start of Error Checking" and "End of Error Checking", or
    // "No errors found", then any renumbering lines.
    QString text;
    // For each line of the text, in order, the record the line names; the
    // opening, closing and overflow lines name none.
    CheckLocations lineLocations;

    bool hasErrors() const { return errorCount > 0; }
    // The text split into lines, for output that uses other line ends.
    QStringList lines() const;
    // The record named by line `index` (from 0) of the text.
    CheckLocation locationOfLine(int index) const;
};

// Checks the configuration before it is sent to the exchange. It routes tie
// lines marked for the night bell to the night-bell extension and, with
// autoChange on a configuration without errors and of fewer than four slots,
// moves the numbers of the positions not in service out of the way of those
// in service. It leaves DocumentChanged alone.
CheckResult CheckConfiguration(Configuration& config, bool autoChange);

}  // namespace keelwise
