/*
 * Converts between stored values and what the windows show. Class and group numbers that name no
 * list entry fall back to a fixed one. Notes change their line ends in both directions, and
 * storeNotes and storedNotesLength share one conversion, so the length measured is that of the
 * text to be stored.
 */
#include "model/DisplayLookups.h"

#include "model/BuiltinTables.h"
#include "model/EntryRules.h"
#include "model/Windows1252.h"

namespace keelwise {

int classListIndexFor(const Configuration& config, int classOfService)
{
    if (classOfService < 0 || classOfService >= config.classCount())
        return ClassCustom;
    return classOfService;
}

int groupListIndexFor(int groupType)
{
    if (groupType < 0 || groupType >= groupKindNames().size())
        return GroupNone;
    return groupType;
}

QString notesCaption(const Configuration& config)
{
    return QStringLiteral("Notes [") + config.System.ShipName.text() + QLatin1Char(']');
}

namespace {

// Strips spaces only; a tab or line break at the end stops the loop and stays.
QString withoutTrailingBlanks(QString text)
{
    qsizetype length = text.size();
    while (length > 0 && text.at(length - 1) == QLatin1Char(' '))
        --length;
    text.truncate(length);
    return text;
}

QString storedForm(const QString& shown)
{
    QString text = shown;
    // Existing CR LF pairs are reduced to line feeds first; otherwise the next replacement would
    // turn them into CR CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return withoutTrailingBlanks(text);
}

}  // namespace

QString shownNotes(const Configuration& config)
{
    QString text = config.System.ShipNotes.text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

void storeNotes(Configuration& config, const QString& shown)
{
    config.System.ShipNotes.setText(storedForm(shown));
}

int storedNotesLength(const QString& shown)
{
    // Measured before setText cuts to the field, so the result can exceed NotesFieldWidth. "a", a
    // line feed and "b" count 4, as the break is stored as two bytes.
    return int(toWindows1252(storedForm(shown)).size());
}

void storeShipName(Configuration& config, const QString& typed)
{
    config.System.ShipName.setText(withoutTrailingBlanks(typed));
}

const std::array<QString, Configuration::MaxSlots>& systemSizeCaptions()
{
    // In Qt button and menu texts the ampersand makes the next character the shortcut key; here
    // these are 8, 1, 2 and 3, which do not clash.
    static const std::array<QString, Configuration::MaxSlots> captions = {
        QStringLiteral("&8 Extensions"), QStringLiteral("&16 Extensions"), QStringLiteral("&24 Extensions"),
        QStringLiteral("&32 Extensions")};
    return captions;
}

const std::array<QString, 2>& numberingCaptions()
{
    static const std::array<QString, 2> captions = {QStringLiteral("2 Digits"), QStringLiteral("3 Digits")};
    return captions;
}

}  // namespace keelwise
