/*
 * Gathers the messages of one check run and renders them as the error list text, with a parallel
 * list of locations. text() and lineLocations() branch on the same counts, so a line's index in
 * one is its index in the other; change both together.
 */
#include "check/ErrorList.h"

namespace keelwise::check {

namespace {
const QString LineEnd = QStringLiteral("\r\n");
}

void ErrorList::add(const QString& message, CheckLocation location)
{
    if (kept_.size() < Capacity) {
        kept_.append(message);
        keptLocations_.push_back(location);
    }
    // Counted even when not kept: 152 errors list 150 messages and then "... and 2 more errors".
    ++count_;
}

QString ErrorList::text() const
{
    if (count_ == 0)
        return QStringLiteral("No errors found");

    QString text = QStringLiteral("Start of Error Checking") + LineEnd;
    for (const QString& message : kept_)
        text += message + LineEnd;
    if (const int unlisted = count_ - int(kept_.size()); unlisted > 0)
        text += QStringLiteral("... and %1 more errors").arg(unlisted) + LineEnd;
    text += QStringLiteral("End of Error Checking");
    return text;
}

CheckLocations ErrorList::lineLocations() const
{
    // "No errors found" is one line, so it needs one empty location.
    if (count_ == 0)
        return {CheckLocation{}};
    CheckLocations locations{CheckLocation{}};  // "Start of Error Checking"
    locations.insert(locations.end(), keptLocations_.begin(), keptLocations_.end());
    if (count_ > int(kept_.size()))
        locations.push_back({});  // the overflow line
    locations.push_back({});      // "End of Error Checking"
    return locations;
}

}  // namespace keelwise::check
