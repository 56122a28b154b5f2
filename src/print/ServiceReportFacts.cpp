/*
 * Turns the plain values of a run into the labelled lines that open the service report, and
 * formats the run's time for them.
 */
#include "print/ServiceReportFacts.h"

#include "print/ServiceReport.h"

namespace keelwise {

std::vector<ServiceReportFact> serviceReportFacts(const ServiceReportContent& content)
{
    // These ten rows are there for every run; a text that is empty keeps its label with a blank
    // value.
    std::vector<ServiceReportFact> facts{
        {QStringLiteral("Date and time:"), serviceReportTime(content.time)},
        {QStringLiteral("Technician:"), content.technician},
        {QStringLiteral("Host:"), content.host},
        {QStringLiteral("Port:"), content.port},
        {QStringLiteral("Simulator:"), content.simulator ? QStringLiteral("yes, the port was the exchange simulator")
                                                         : QStringLiteral("no")},
        {QStringLiteral("Exchange version:"), content.exchangeVersion},
        {QStringLiteral("Operation:"), content.operation},
        {QStringLiteral("Outcome:"), content.outcome},
        {QStringLiteral("Program version:"), content.programVersion},
        {QStringLiteral("Logbook entry:"), QString::number(content.entryId)},
    };
    if (!content.recordsWritten.isEmpty())
        facts.push_back({QStringLiteral("Records written:"), content.recordsWritten.join(QStringLiteral(", "))});
    return facts;
}

QString serviceReportTime(const QDateTime& time)
{
    // The run's time is kept in UTC, so it is converted before formatting: 17:05:12 UTC prints as
    // 18:05:12 where local time is an hour ahead. An invalid time gives an empty text.
    return time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss t"));
}

}  // namespace keelwise
