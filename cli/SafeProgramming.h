#pragma once

// What keelwise-cli program does around the programming run: a backup of
// the exchange before it, and reading the exchange back after it. verify
// and diff --port use the read-back too.
#include "Command.h"
#include "LinkCommandSupport.h"

#include "compare/ReadBackComparison.h"
#include "config/Configuration.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <optional>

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
// it. Returns the exit status: that of the transfers, ExitNoBackup, or
// ExitVerifyDifferences.
int programSafely(Configuration& config, int operation, const LinkTarget& target, const SafetyPlan& plan,
                  const QString& programmedFile, CommandIo& io);

// Reads the exchange back into `comparison`'s scratch copy. Returns the
// transfer's exit status.
int readBack(ReadBackComparison& comparison, const LinkTarget& target, CommandIo& io);

// What the exchange is compared with: what a programming run has just
// sent, or a file (verify, which sends nothing). The differences name the
// one "sent" and the other "file".
enum class ReadBackBasis { Sent, File };

// Reads back the sections of `operation` and prints the result: "Exchange
// verified: N records match" or each differing record. Returns ExitOk,
// ExitVerifyDifferences or the transfer's exit status.
int verifyExchange(const Configuration& sent, int operation, const LinkTarget& target, const QString& file,
                   ReadBackBasis basis, CommandIo& io);

}  // namespace keelwise::cli
