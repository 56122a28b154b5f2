/*
 * Fits texts into a width by measuring them on the device, either wrapping them onto several lines
 * or cutting them to one. Results hold only for the font that is set during the call, so the
 * caller sets the font first and draws with the same one.
 */
#include "print/ServiceReportText.h"

#include "print/PageDevice.h"

namespace keelwise {
namespace {

const QChar Ellipsis(0x2026);

// The longest start of `word` (at least one character) that fits.
qsizetype fittingPrefix(PageDevice& device, const QString& word, double width)
{
    qsizetype length = word.size();
    while (length > 1 && device.TextWidth(word.left(length)) > width)
        --length;
    return length;
}

void wrapParagraph(PageDevice& device, const QString& paragraph, double width, QStringList& lines)
{
    // A text that fits keeps its blanks as they are.
    if (device.TextWidth(paragraph) <= width) {
        lines << paragraph;
        return;
    }
    QString line;
    for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (device.TextWidth(joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.isEmpty())
            lines << line;
        // Each pass takes at least one character off the word, so the loop ends even where a
        // single character is wider than the column. What remains starts the next line, and later
        // words can join it.
        while (device.TextWidth(word) > width) {
            const qsizetype length = fittingPrefix(device, word, width);
            lines << word.left(length);
            word.remove(0, length);
        }
        line = word;
    }
    lines << line;
}

}  // namespace

QStringList wrappedLines(PageDevice& device, const QString& text, double width)
{
    QStringList lines;
    // Empty parts are kept, so a blank line in the text stays a blank line: "a", an empty line and
    // "b" give three lines.
    for (const QString& paragraph : text.split(QLatin1Char('\n')))
        wrapParagraph(device, paragraph, width, lines);
    return lines;
}

QString elidedText(PageDevice& device, const QString& text, double width)
{
    if (device.TextWidth(text) <= width)
        return text;
    QString cut = text;
    while (!cut.isEmpty() && device.TextWidth(cut + Ellipsis) > width)
        cut.chop(1);
    // Trimming keeps a blank from standing before the ellipsis: "North " becomes "North…".
    return cut.trimmed() + Ellipsis;
}

}  // namespace keelwise
