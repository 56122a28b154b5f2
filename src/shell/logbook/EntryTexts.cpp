/*
 * Composes the plain texts of the logbook's details pane. One function describes a single entry
 * and what it changed, the other compares the configurations of two entries; both collect lines
 * and join them at the end. Failures come back as text in place of the result, so the caller can
 * show whatever it gets. Differences pass through maskedPinCodes before they are turned into
 * lines.
 */
#include "shell/logbook/EntryTexts.h"

#include "compare/DiffText.h"
#include "compare/PinMasking.h"
#include "logbook/EntryChanges.h"

#include <QStringList>
#include <array>

namespace keelwise {

namespace {

// "Entry 12, 2026-12-24 10:15:00: program, ok"
QString entryHeading(const LogEntry& entry)
{
    // The three texts go in with one call, which replaces their markers in a single pass, so a
    // percent sign in one of them is not taken for a marker.
    return QStringLiteral("Entry %1, %2: %3, %4")
        .arg(entry.id)
        .arg(entryTimeText(entry.time), logOperationWord(entry.operation), logOutcomeWord(entry.outcome));
}

void addIndented(QStringList& lines, const QStringList& more)
{
    for (const QString& line : more)
        lines << QStringLiteral("  ") + line;
}

}  // namespace

QString entryTimeText(const QDateTime& utc)
{
    // For example, 09:15:00 UTC reads 10:15:00 where local time is one hour ahead.
    return utc.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString entryName(qint64 id)
{
    return QStringLiteral("entry %1").arg(id);
}

QString entryChangesText(const Logbook& logbook, const LogEntry& entry)
{
    QStringList lines{entryHeading(entry)};
    if (!entry.message.isEmpty())
        lines << entry.message;
    if (!entry.verify.isEmpty())
        lines << QStringLiteral("Read back: %1").arg(entry.verify);
    if (!entry.recordsWritten.isEmpty())
        lines << QStringLiteral("Records written: %1").arg(entry.recordsWritten.join(QStringLiteral(", ")));
    const EntryChanges changes = entryChanges(logbook, entry);
    // A failure is tested first, as the difference is then not used. Only the two bases named
    // below have a before and an after to list; with another basis its own text is the whole
    // answer.
    if (!changes.failure.isEmpty()) {
        lines << changes.failure;
    } else if (changes.basis == EntryChanges::Basis::ReadInRun || changes.basis == EntryChanges::Basis::PreviousEntry) {
        lines << QStringLiteral("Changes %1:").arg(changes.basisText());
        if (changes.diff.same())
            lines << QStringLiteral("  none");
        addIndented(lines, diffLines(maskedPinCodes(changes.diff), QStringLiteral("before"), QStringLiteral("after")));
    } else {
        lines << changes.basisText();
    }
    return lines.join(u'\n');
}

QString entriesComparedText(const Logbook& logbook, qint64 first, qint64 second)
{
    // Both sides run through the same steps, and the first one that cannot be read, has no
    // configuration or cannot be decoded ends the function with its reason. After the loop both
    // configurations are therefore set and can be dereferenced.
    const std::array<qint64, 2> ids{first, second};
    std::array<std::optional<Configuration>, 2> configs;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::optional<LogEntry> entry = logbook.entry(ids[i]);
        if (!entry)
            return logbook.lastError();
        const std::optional<StoredConfiguration>& stored = entryConfiguration(*entry);
        if (!stored)
            return QStringLiteral("Entry %1 holds no configuration.").arg(ids[i]);
        QString failure;
        configs[i] = decodeStoredConfiguration(*stored, failure);
        if (!configs[i])
            return QStringLiteral("Entry %1: %2").arg(ids[i]).arg(failure);
    }
    // Masking comes after comparing, so the comparison works on the real codes and the mask is
    // applied to its result.
    const ConfigurationDiff found = maskedPinCodes(compareConfigurations(*configs[0], *configs[1]));
    QStringList lines{QStringLiteral("Entry %1 compared with entry %2:").arg(first).arg(second)};
    if (found.same())
        lines << QStringLiteral("  The two configurations are the same.");
    addIndented(lines, diffLines(found, entryName(first), entryName(second)));
    return lines.join(u'\n');
}

}  // namespace keelwise
