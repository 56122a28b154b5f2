#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace keelwise::fixtures {

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs keelwise-cli (built beside the tests) with `arguments` and waits for
// it, at most 30 s. `interruptAfterMs` >= 0 presses Ctrl+C after that long;
// `childSetup` runs in the child before the program starts.
inline CliRun runCli(const QStringList& arguments, int interruptAfterMs = -1,
                     const std::function<void()>& childSetup = {})
{
    QProcess process;
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start(QStringLiteral(KEELWISE_CLI), arguments);
    CliRun run;
    if (!process.waitForStarted(5000)) {
        ADD_FAILURE() << "keelwise-cli did not start";
        return run;
    }
    if (interruptAfterMs >= 0) {
        process.waitForFinished(interruptAfterMs);
        if (process.state() == QProcess::Running)
            ::kill(pid_t(process.processId()), SIGINT);
    }
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(3000);
        ADD_FAILURE() << "keelwise-cli " << arguments.join(QLatin1Char(' ')).toStdString() << " did not finish";
        return run;
    }
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    run.exitCode = process.exitCode();
    run.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

}  // namespace keelwise::fixtures
