#include "print/ReportFonts.h"

#include <QFont>

namespace keelwise {

void installReportFontSubstitutes()
{
    // Qt consults substitutes only when the family itself is missing, so a
    // real Times New Roman or Arial still wins.
    static const bool installed = [] {
        QFont::insertSubstitution(ReportFonts::Serif, QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(ReportFonts::Sans, QStringLiteral("Liberation Sans"));
        return true;
    }();
    (void)installed;
}

}  // namespace keelwise
