/*
 * Converts between rows of fields and the bytes of a CSV file. Writing goes from csvRow() to
 * csvFileBytes(); reading goes from csvFileText() through csvSeparator() to parseCsv(), which
 * scans the text once, character by character.
 */
#include "csv/CsvFormat.h"

#include "model/Windows1252.h"

#include <QStringDecoder>

namespace keelwise {

namespace {

bool needsQuotes(const QString& field, QChar separator)
{
    if (field.isEmpty())
        return false;
    return field.contains(separator) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n'))
        || field.contains(QLatin1Char('\r')) || field.front().isSpace() || field.back().isSpace();
}

}  // namespace

QString csvRow(const QStringList& fields, QChar separator)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields) {
        if (needsQuotes(field, separator)) {
            QString escaped = field;
            // Quotes are doubled before the outer pair is added, so that a \"b\" becomes \"a
            // \"\"b\"\"\".
            escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
            quoted << QLatin1Char('"') + escaped + QLatin1Char('"');
        } else {
            quoted << field;
        }
    }
    return quoted.join(separator) + QLatin1String("\r\n");
}

QByteArray csvFileBytes(const std::vector<QStringList>& rows)
{
    QString text;
    for (const QStringList& row : rows)
        text += csvRow(row);
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

QString csvFileText(const QByteArray& bytes)
{
    QByteArrayView body(bytes);
    // The mark settles the encoding, so there is no fallback here, and its three bytes are cut
    // off.
    if (body.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(body.sliced(3));
    // Stateless makes a sequence cut off at the end of the bytes count as an error, instead of
    // being held back for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return fromWindows1252(body);
}

QChar csvSeparator(const QString& text)
{
    // The header row names fields, none of which holds either character.
    const qsizetype end = text.indexOf(QLatin1Char('\n'));
    const QStringView header = end < 0 ? QStringView(text) : QStringView(text).left(end);
    // Semicolons must outnumber commas; a tie, such as a header with a single field, gives the
    // comma.
    return header.count(QLatin1Char(';')) > header.count(QLatin1Char(',')) ? QLatin1Char(';') : QLatin1Char(',');
}

ParsedCsv parseCsv(const QString& text, QChar separator)
{
    ParsedCsv parsed;
    QStringList row;
    QString field;
    bool quoted = false;      // inside a quoted field
    bool fieldStarted = false;
    int number = 1;  // the row as a spreadsheet counts it: blank ones too, not the breaks inside a field
    auto endRow = [&] {
        // fieldStarted tells a row holding one empty quoted field from a blank line, as both leave
        // `row` and `field` empty.
        if (fieldStarted || !row.isEmpty() || !field.isEmpty()) {
            row << field;
            parsed.rows.push_back(row);
            parsed.rowNumbers.push_back(number);
        }
        row.clear();
        field.clear();
        fieldStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // Inside quotes a doubled quote is one literal quote, and the second one is
                // skipped. A single quote ends the quoted part.
                if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
            continue;
        }
        if (c == QLatin1Char('"')) {
            // Quotes may open only at the start of a field, so ab\"c is refused.
            if (!field.isEmpty()) {
                parsed.error = CsvParseError{number, QStringLiteral("a quote inside an unquoted field")};
                return parsed;
            }
            quoted = true;
            fieldStarted = true;
        } else if (c == separator) {
            row << field;
            field.clear();
            fieldStarted = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF is one line break; without the skip it would count as two rows and put
            // rowNumbers out.
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRow();
            ++number;
        } else {
            field += c;
        }
    }
    if (quoted) {
        // `number` has not moved since the quote opened, so it names the row where the open field
        // began.
        parsed.error = CsvParseError{number, QStringLiteral("a quoted field is not closed")};
        return parsed;
    }
    // The last row may lack a line break; after a final break this adds nothing.
    endRow();
    return parsed;
}

}  // namespace keelwise
