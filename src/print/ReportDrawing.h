#pragma once

#include "model/Records.h"
#include "print/PageDevice.h"
#include "print/ReportFonts.h"

#include <QString>
#include <cstddef>

namespace keelwise::drawing {

// Small steps the report pages repeat many times.

inline void useFont(PageDevice& d, const QString& name, double points, bool bold)
{
    d.SetFontName(name);
    d.SetFontSize(points);
    d.SetBold(bold);
}

// An empty text is "nothing printed" and leaves no trace on the device.
inline void textAt(PageDevice& d, double x, double y, const QString& text)
{
    if (text.isEmpty())
        return;
    d.SetX(x);
    d.SetY(y);
    d.PrintText(text);
}

inline void numberAt(PageDevice& d, double x, double y, int value)
{
    d.SetX(x);
    d.SetY(y);
    d.PrintText(value);
}

// The top of an extension, tie-line or PA block: the rule across the sheet
// and the bold "Equipment No:" with its number; the 12-point bold font stays
// set for the rest of the heading line.
inline void blockOpening(PageDevice& d, int equipmentNo, double y)
{
    d.SetLineWidth(2);
    d.DrawLine(20, y, 195, y);

    useFont(d, ReportFonts::Serif, 12, true);
    textAt(d, 26, y + 1, QStringLiteral("Equipment No:"));
    numberAt(d, 60, y + 1, equipmentNo);
}

// Members 1..7 of a group in 15 mm columns from x = 75; an empty entry
// leaves its column blank.
template <typename Members>
void membersAt(PageDevice& d, const Members& members, double y)
{
    for (int m = FirstMember; m <= LastMember; ++m) {
        if (members[std::size_t(m)] > 0)
            numberAt(d, 75 + 15 * (m - 1), y, members[std::size_t(m)]);
    }
}

// Vertical rules from `top` to `top + height` at each x.
template <std::size_t N>
void verticalRules(PageDevice& d, const double (&xs)[N], double top, double height)
{
    for (double x : xs)
        d.DrawLine(x, top, x, top + height);
}

}  // namespace keelwise::drawing
