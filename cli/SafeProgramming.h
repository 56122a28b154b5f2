#pragma once

// How keelwise-cli program shows the run around programming (a backup of
// the exchange before it, the read-back after it; SafeProgrammingRun), and
// verify and diff --port the read-back.
#include "Command.h"
#include "LinkCommandSupport.h"

#include "logbook/Logbook.h"
#include "model/Configuration.h"
#include "safety/ReadBack.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

namespace keelwise::cli {

// The exchange holds something else than was sent.
constexpr int ExitVerifyDifferences = 4;
// No backup could be taken; nothing was sent.
constexpr int ExitNoBackup = 5;

struct SafetyOptions {
    QCommandLineOption noVerify{QStringLiteral("no-verify"),
                                QStringLiteral("Do not read the exchange back after programming.")};
    QCommandLineOption backup{QStringLiteral("backup"),
                              QStringLiteral("Obtain the exchange's configuration into FILE before programming "
                                             "('auto': NAME.before-YYYYMMDD-HHMMSS.HCF beside FILE)."),
                              QStringLiteral("FILE")};

    void addTo(QCommandLineParser& parser) const;
};

struct SafetyPlan {
    bool verify = true;
    bool backupRequested = false;
    QString backupPath;
};

SafetyPlan safetyPlan(const QCommandLineParser& parser, const SafetyOptions& options, const QString& programmedFile);

// The programming run with the plan's backup before it and read-back after
// it, recorded in the logbook (before anything is sent, and at its end).
// Returns the exit status: that of the transfers, ExitNoBackup, or
// ExitVerifyDifferences.
int programSafely(Configuration& config, TransferOperation operation, const LinkTarget& target, const SafetyPlan& plan,
                  const QString& programmedFile, Logbook& logbook, CommandIo& io);

// What the exchange is compared with: what a programming run has just
// sent, or a file (verify, which sends nothing). The differences name the
// one "sent" and the other "file".
enum class ReadBackBasis { Sent, File };

// Prints a read-back: "Exchange verified: N records match" or each
// differing record. Returns ExitOk, ExitVerifyDifferences or the
// transfer's exit status.
int printReadBack(const ReadBackOutcome& readBack, const LinkTarget& target, const QString& file,
                  ReadBackBasis basis, CommandIo& io);

}  // namespace keelwise::cli
