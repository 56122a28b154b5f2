#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace keelwise::fixtures {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs keelwise-cli (built beside the tests) with `arguments` and waits for
// it, at most `timeoutMs`.
inline CliRun runCli(const QStringList& arguments, int timeoutMs = 30000)
{
    QProcess process;
    process.start(QStringLiteral(KEELWISE_CLI_PATH), arguments);
    CliRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("keelwise-cli did not finish");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

}  // namespace keelwise::fixtures
