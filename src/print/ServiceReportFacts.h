#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

namespace keelwise {

struct ServiceReportContent;

// One line of the block of facts that opens the service report.
struct ServiceReportFact {
    QString label;  // "Technician:"
    QString value;
};

// The run's facts in the order the report lists them; the records written
// only for a run that wrote some of them.
std::vector<ServiceReportFact> serviceReportFacts(const ServiceReportContent& content);

// The run's time as the report prints it: local time with its zone,
// "2026-12-24 18:05:12 CET".
QString serviceReportTime(const QDateTime& time);

}  // namespace keelwise
