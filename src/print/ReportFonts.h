#pragma once

#include <QString>

namespace keelwise {

namespace ReportFonts {
inline const QString Serif = QStringLiteral("Times New Roman");
inline const QString Sans = QStringLiteral("Arial");
}  // namespace ReportFonts

// The report asks for the Windows fonts by name. Where they are not
// installed, the metric-compatible Liberation fonts stand in, so that text
// widths and line breaks match the original sheets.
void installReportFontSubstitutes();

}  // namespace keelwise
