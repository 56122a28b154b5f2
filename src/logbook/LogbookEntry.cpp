/*
 * Translates operations and outcomes into their stored words and back, hashes configuration bytes,
 * and forms the port text for lists. Both directions of a translation search the same table, so a
 * word written through one is found again by the other. The public functions only pick the table;
 * the two templates do the search.
 */
#include "logbook/LogbookEntry.h"

#include <QCryptographicHash>
#include <array>
#include <utility>

namespace keelwise {

namespace {

using namespace Qt::StringLiterals;

// Each enumerator with the word the logbook stores for it.
constexpr std::array<std::pair<LogOperation, QStringView>, 7> OperationWords{{
    {LogOperation::Program, u"program"},
    {LogOperation::ChangesOnly, u"changes-only"},
    {LogOperation::Obtain, u"obtain"},
    {LogOperation::Verify, u"verify"},
    {LogOperation::ResetLastUser, u"reset-last"},
    {LogOperation::ResetFactory, u"reset-factory"},
    {LogOperation::Diff, u"diff"},
}};

// A changed word here no longer matches entries already stored under the old one.
constexpr std::array<std::pair<LogOutcome, QStringView>, 6> OutcomeWords{{
    {LogOutcome::Ok, u"ok"},
    {LogOutcome::Differences, u"differences"},
    {LogOutcome::Drift, u"drift"},
    {LogOutcome::DryRun, u"dry-run"},
    {LogOutcome::Failed, u"failed"},
    {LogOutcome::Cancelled, u"cancelled"},
}};

template <typename Enum, std::size_t N>
QString wordOf(const std::array<std::pair<Enum, QStringView>, N>& words, Enum value)
{
    for (const auto& [candidate, word] : words) {
        if (candidate == value)
            return word.toString();
    }
    // Reached for an enumerator without a row: the result is an empty string, so a new enumerator
    // needs its row and a larger array size.
    return {};
}

template <typename Enum, std::size_t N>
std::optional<Enum> valueOf(const std::array<std::pair<Enum, QStringView>, N>& words, const QString& word)
{
    for (const auto& [value, candidate] : words) {
        // The match is exact and case-sensitive: "dry-run" is found, "Dry-Run" gives nothing.
        if (candidate == word)
            return value;
    }
    return std::nullopt;
}

}  // namespace

QString logOperationWord(LogOperation operation)
{
    return wordOf(OperationWords, operation);
}

std::optional<LogOperation> logOperationFromWord(const QString& word)
{
    return valueOf(OperationWords, word);
}

QString logOutcomeWord(LogOutcome outcome)
{
    return wordOf(OutcomeWords, outcome);
}

std::optional<LogOutcome> logOutcomeFromWord(const QString& word)
{
    return valueOf(OutcomeWords, word);
}

StoredConfiguration StoredConfiguration::of(const QByteArray& fileBytes)
{
    // The hash covers the bytes exactly as given, so files differing in a single byte count as
    // distinct configurations.
    return {fileBytes, QString::fromLatin1(QCryptographicHash::hash(fileBytes, QCryptographicHash::Sha256).toHex())};
}

QString entryPortShown(const LogEntry& entry)
{
    return entry.simulator ? entry.port + QStringLiteral(" (simulator)") : entry.port;
}

}  // namespace keelwise
