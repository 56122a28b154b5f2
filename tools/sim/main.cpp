// helmcentral-sim: plays a HelmCentral exchange on a pseudo-terminal, for
// tests, demonstrations and training without the hardware. The first line
// on stdout is the device to open as the serial port; the program serves
// until SIGTERM or SIGINT.
#include "PseudoTerminal.h"
#include "QuitOnSignal.h"

#include "file/OutputFile.h"
#include "file/ProgramFolder.h"
#include "file/SafeSave.h"
#include "link/simulator/ExchangeSimulator.h"
#include "link/simulator/FactoryMemory.h"
#include "link/simulator/SimulatorLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

using namespace keelwise;

namespace {

// Exit status of every failure before the event loop starts, not just of bad arguments: a
// pseudo-terminal that cannot be opened ends with 2 as well.
constexpr int UsageError = 2;
constexpr int LowestBaud = 50;
constexpr int HighestBaud = 4000000;

int fail(const QString& text)
{
    std::fprintf(stderr, "helmcentral-sim: %s\n", qPrintable(text));
    return UsageError;
}

// A symbolic link at `path` naming the device. An older link there is
// replaced; anything else is left alone.
QString makeLink(const QString& path, const QString& target)
{
    const QFileInfo existing(path);
    // The link test comes first because exists() follows links: a link left by an earlier run,
    // whose device has since gone, counts as not existing, and link() would then fail on the taken
    // name. remove() takes away the link itself, not what it points to.
    if (existing.isSymLink()) {
        if (!QFile::remove(path))
            return QStringLiteral("cannot replace the link %1").arg(path);
    } else if (existing.exists()) {
        return QStringLiteral("%1 exists and is not a symbolic link").arg(path);
    }
    QFile device(target);
    if (!device.link(path))
        return QStringLiteral("cannot make the link %1: %2").arg(path, device.errorString());
    return {};
}

// Removes the link only while it still names this run's device, so a later run that has put its
// own link at the same path keeps it. symLinkTarget() gives an absolute path, hence the same form
// for `target`.
void removeLink(const QString& path, const QString& target)
{
    const QFileInfo link(path);
    if (link.isSymLink() && link.symLinkTarget() == QFileInfo(target).absoluteFilePath())
        QFile::remove(path);
}

}  // namespace

int main(int argc, char** argv)
{
    ignoreFileSizeSignal();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("helmcentral-sim"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays a HelmCentral exchange on a pseudo-terminal. The first line on stdout is the\n"
        "device to open as the exchange's serial port; it serves until stopped (SIGTERM, Ctrl+C).\n"
        "Faults (repeat --fault to combine): fe, crlf, split[=MS], silent=K, late=K:MS, garbage,\n"
        "delay=MS, usb-latency=MS."));
    parser.addHelpOption();
    const QCommandLineOption linkOption(QStringLiteral("link"),
                                        QStringLiteral("Also make a symbolic link PATH to the device."),
                                        QStringLiteral("PATH"));
    // The version the simulated exchange reports, not the program's own. Without the option
    // value() returns the default, which goes through the same versionField check as a typed one.
    const QCommandLineOption versionOption(QStringLiteral("version"),
                                           QStringLiteral("Exchange version sent in the version reply (default 01)."),
                                           QStringLiteral("NN"), QStringLiteral("01"));
    const QCommandLineOption saveOption(
        QStringLiteral("save"),
        QStringLiteral("Write the memory to FILE each time the exchange returns to the last user configuration."),
        QStringLiteral("FILE"));
    const QCommandLineOption memoryOption(QStringLiteral("memory"),
                                          QStringLiteral("Start from the memory in FILE (as written by --save)."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption faultOption(QStringLiteral("fault"), QStringLiteral("Misbehave on purpose (repeatable)."),
                                         QStringLiteral("FAULT"));
    const QCommandLineOption baudOption(
        QStringLiteral("baud"),
        QStringLiteral("Carry characters both ways as a real line at N baud would (10 bits each)."),
        QStringLiteral("N"));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"),
                                           QStringLiteral("Show every command and reply on stderr."));
    parser.addOptions({linkOption, versionOption, saveOption, memoryOption, faultOption, baudOption, verboseOption});
    // parse() only records errors, where process() would print them and exit by itself. A bad
    // option thus ends in fail() with status 2, but --help has to be handled by hand below.
    if (!parser.parse(QCoreApplication::arguments()))
        return fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help"))) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));

    QString error;
    const auto factory = factoryMemory(programFolder(), &error);
    if (!factory)
        return fail(QStringLiteral("cannot build the factory configuration: ") + error);
    ExchangeSimulator exchange(*factory);
    if (parser.isSet(memoryOption)) {
        SimulatorMemory memory = *factory;
        error = memory.load(parser.value(memoryOption));
        if (!error.isEmpty())
            return fail(error);
        exchange.setMemory(memory);
    }
    const auto version = ExchangeSimulator::versionField(parser.value(versionOption));
    if (!version)
        return fail(QStringLiteral("bad version \"%1\": one or two characters, e.g. 01").arg(parser.value(versionOption)));
    exchange.setVersion(*version);
    // Each --fault adds to the same set, in the order given: `--fault crlf --fault split` makes
    // two addFault calls before the one setFaults. The line further down takes its USB latency
    // from this set too.
    SimulatorFaults faults;
    for (const QString& fault : parser.values(faultOption)) {
        error = addFault(faults, fault);
        if (!error.isEmpty())
            return fail(error);
    }
    exchange.setFaults(faults);
    if (parser.isSet(saveOption)) {
        // Refused now rather than at the first return to the last user
        // configuration, when the run that needed the file is over.
        const QString save = parser.value(saveOption);
        const OutputFileCheck check = checkOutputFile(save, ExistingFile::Replace);
        if (!check.ok())
            return fail(QStringLiteral("--save %1: %2").arg(save, check.reason));
        exchange.setSaveFile(save);
    }
    // 0 stands for no --baud; the range check keeps a typed 0 from being taken for it. toInt
    // clears `ok` for text such as 9600x and for numbers too large for an int.
    int baud = 0;
    if (parser.isSet(baudOption)) {
        bool ok = false;
        baud = parser.value(baudOption).toInt(&ok);
        if (!ok || baud < LowestBaud || baud > HighestBaud)
            return fail(QStringLiteral("bad baud rate \"%1\" (%2..%3)")
                            .arg(parser.value(baudOption))
                            .arg(LowestBaud)
                            .arg(HighestBaud));
    }

    const bool verbose = parser.isSet(verboseOption);
    QElapsedTimer clock;
    clock.start();
    // Errors are shown even without --verbose. The log goes to stderr because stdout carries the
    // device path; times count from the clock's start, so 1500000000 ns prints as 1.500, padded to
    // nine columns.
    exchange.setLog([&](ExchangeSimulator::LogKind kind, const QString& text) {
        if (verbose || kind == ExchangeSimulator::LogKind::Error)
            std::fprintf(stderr, "%9.3f %s\n", double(clock.nsecsElapsed()) / 1e9, qPrintable(text));
    });

    PseudoTerminal terminal;
    error = terminal.open();
    if (!error.isEmpty())
        return fail(QStringLiteral("cannot open a pseudo-terminal: ") + error);
    const QString linkPath = parser.value(linkOption);
    if (!linkPath.isEmpty()) {
        error = makeLink(linkPath, terminal.slavePath());
        if (!error.isEmpty())
            return fail(error);
    }
    // Needs `app`, which becomes the notifier's parent, and comes before the path is printed: a
    // parent process that reads the path and sends SIGTERM at once still gets an orderly exit with
    // the link removed.
    if (!quitOnTerminationSignals())
        return fail(QStringLiteral("cannot catch SIGTERM and SIGINT"));

    // The line sits between terminal and exchange: bytes from the far end arrive through
    // received() and fromHost(), and what the line sends back goes out through this callback.
    SimulatorLine line(exchange, faults.usbLatencyMs, [&](const QByteArray& bytes) { terminal.write(bytes); });
    line.setBaud(baud);
    QObject::connect(&terminal, &PseudoTerminal::received, &terminal,
                     [&](const QByteArray& bytes) { line.fromHost(bytes); });
    QObject::connect(&terminal, &PseudoTerminal::farEndClosed, &terminal, [&] {
        line.hostClosed([&] {
            if (verbose)
                std::fprintf(stderr, "%9.3f device closed\n", double(clock.nsecsElapsed()) / 1e9);
        });
    });

    // Printed once everything is connected, so the reader may open the device at once. A piped
    // stdout is fully buffered; without the flush the path could stay unseen until the simulator
    // ends.
    std::printf("%s\n", qPrintable(terminal.slavePath()));
    std::fflush(stdout);
    const int status = app.exec();
    if (!linkPath.isEmpty())
        removeLink(linkPath, terminal.slavePath());
    return status;
}
