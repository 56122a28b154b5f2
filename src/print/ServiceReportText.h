#pragma once

#include <QString>
#include <QStringList>

namespace keelwise {

class PageDevice;

// Fitting a text into a column of the service report, measured in the
// device's current font.

// The lines of `text` no wider than `width` millimetres: broken at line
// breaks of its own and, where a line is too wide, at blanks; a word wider
// than the column is broken between its characters. An empty text is one
// empty line.
QStringList wrappedLines(PageDevice& device, const QString& text, double width);

// `text` cut with an ellipsis ("…") to fit `width` millimetres, for a line
// that has room for one line only.
QString elidedText(PageDevice& device, const QString& text, double width);

}  // namespace keelwise
