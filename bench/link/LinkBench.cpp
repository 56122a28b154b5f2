// keelwise-link-bench: times full programming and obtain runs against
// helmcentral-sim on a pseudo-terminal. Prints the run times, the time from
// a reply's carriage return arriving to the next command being written
// (median and 99th percentile), and for a run on a line paced at 9600 baud
// the ratio of the run's time to the time its bytes alone need, once on a
// plain line and once behind a simulated USB-serial adapter that holds
// replies for its latency timer (--usb-latency, default 16 ms, the Linux
// default of common chips).
#include "file/NewConfiguration.h"
#include "file/ProgramFolder.h"
#include "link/TransferDriver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

using namespace keelwise;

namespace {

constexpr int BitsPerCharacter = 10;  // start, 8 data, stop

// Stands in for the user so that a run never waits for an answer: a time-out is answered with
// Cancel, and all texts go to stderr, away from the figures on stdout.
class QuietDisplay : public TransferDisplay {
public:
    TimeoutAnswer askTimeout(const UserMessage& question) override
    {
        std::fprintf(stderr, "time-out: %s\n", qPrintable(question.text.simplified()));
        return TimeoutAnswer::Cancel;
    }
    void showMessage(const UserMessage& message) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(message.text.simplified()));
    }
};

// Runs the simulator for as long as the object lives. The first line it prints is taken as the
// device to open; when it does not start or prints nothing in time, device() stays empty, which
// callers must test before using it.
class Simulator {
public:
    explicit Simulator(const QStringList& arguments)
    {
        process_.start(QStringLiteral(KEELWISE_SIMULATOR), arguments);
        if (process_.waitForStarted(5000) && process_.waitForReadyRead(10000))
            device_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    }
    ~Simulator()
    {
        process_.terminate();
        // A process that has not ended 3 seconds after the polite request is killed, and the last
        // wait collects it before the QProcess is destroyed.
        if (!process_.waitForFinished(3000))
            process_.kill();
        process_.waitForFinished(3000);
    }
    const QString& device() const { return device_; }

private:
    QProcess process_;
    QString device_;
};

// The figures of one run. They count only when completed is true; a run that could not start
// returns the defaults.
struct RunFigures {
    bool completed = false;
    double seconds = 0;
    qint64 bytesWritten = 0;
    qint64 bytesReceived = 0;
    std::vector<double> turnaroundMicros;
};

// Runs one transfer to its end and measures it. The driver gets the caller's configuration itself,
// not a copy, so callers pass a fresh copy for each run to give every run the same start.
RunFigures timeRun(Configuration& config, TransferOperation operation, const QString& device)
{
    QuietDisplay display;
    TransferDriver driver(config, display);
    RunFigures figures;
    QElapsedTimer clock;
    // Clock time of the last chunk that held a carriage return, empty when no reply is waiting for
    // its next command.
    std::optional<qint64> replyEnded;
    driver.setTrafficObserver([&](TransferDriver::Direction direction, const QByteArray& bytes) {
        if (direction == TransferDriver::Direction::Received) {
            figures.bytesReceived += bytes.size();
            if (bytes.contains('\r'))
                replyEnded = clock.nsecsElapsed();
            return;
        }
        figures.bytesWritten += bytes.size();
        // Only the first write after a reply closes a pair; further writes without a new reply add
        // nothing. A reply ending at 5,000,000 ns and a write at 5,120,000 ns give 120 us.
        if (replyEnded) {
            figures.turnaroundMicros.push_back(double(clock.nsecsElapsed() - *replyEnded) / 1000.0);
            replyEnded.reset();
        }
    });
    QEventLoop loop;
    // Connected before the start, so the signal cannot be missed while the loop is running.
    QObject::connect(&driver, &TransferDriver::runFinished, &loop, &QEventLoop::quit);
    // The observer reads this clock, so it has to run before the driver can send or receive
    // anything.
    clock.start();
    if (!driver.start(operation, PortChoice::ofDevice(device)))
        return figures;
    // A run may already be over when start() returns. Its signal would then have come before
    // exec(), and the loop would sit there until the time limit.
    if (driver.isRunning()) {
        // Upper limit of ten minutes for one run. The loop is the timer's context object, so a
        // timer still pending when this function returns does not fire on a destroyed loop.
        QTimer::singleShot(600000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    figures.seconds = double(clock.nsecsElapsed()) / 1e9;
    figures.completed = driver.outcome() == TransferOutcome::Completed;
    return figures;
}

// Picks the nearest element of the sorted copy, without interpolating. For 20 values the median is
// at 0.5 * 19 + 0.5 = 10, the eleventh smallest, and p 0.99 gives 19.31, cut to index 19, the
// largest. No values give 0.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto index = std::size_t(p * double(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// Tells apart just the two operations this program runs; anything but ProgramAll is called obtain.
const char* operationName(TransferOperation operation)
{
    return operation == TransferOperation::ProgramAll ? "program" : "obtain";
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times exchange transfers against helmcentral-sim."));
    parser.addHelpOption();
    const QCommandLineOption runsOption(QStringLiteral("runs"), QStringLiteral("Unpaced runs of each kind (default 20)."),
                                        QStringLiteral("N"), QStringLiteral("20"));
    const QCommandLineOption noPacedOption(QStringLiteral("no-paced"), QStringLiteral("Skip the runs at 9600 baud."));
    const QCommandLineOption usbLatencyOption(
        QStringLiteral("usb-latency"),
        QStringLiteral("Latency timer in ms of the simulated USB adapter for the second paced run (default 16)."),
        QStringLiteral("MS"), QStringLiteral("16"));
    parser.addOptions({runsOption, noPacedOption, usbLatencyOption});
    parser.process(app);
    // Zero, negative and non-numeric values become 1. At least one run is needed, because the
    // minimum and maximum below are read from the list of times without testing for an empty one.
    const int runs = std::max(1, parser.value(runsOption).toInt());

    Configuration config;
    ProgramSettings settings;
    if (!buildNewConfiguration(config, settings, Configuration::MaxSlots, 1, programFolder()).ok()) {
        std::fprintf(stderr, "cannot build a configuration from the templates\n");
        return 1;
    }

    {
        // Lives in its own block so that this simulator has ended before the paced ones are
        // started. All unpaced runs share it, programming first and then obtaining.
        Simulator simulator({});
        if (simulator.device().isEmpty()) {
            std::fprintf(stderr, "helmcentral-sim did not start\n");
            return 1;
        }
        for (const TransferOperation operation : {TransferOperation::ProgramAll, TransferOperation::Obtain}) {
            std::vector<double> seconds;
            std::vector<double> turnaround;
            for (int i = 0; i < runs; ++i) {
                Configuration target = config;
                const RunFigures figures = timeRun(target, operation, simulator.device());
                if (!figures.completed) {
                    std::fprintf(stderr, "%s run %d did not complete\n", operationName(operation), i + 1);
                    return 1;
                }
                seconds.push_back(figures.seconds);
                // The pairs of all runs are pooled, so the percentiles are taken over every reply,
                // not over one figure for each run.
                turnaround.insert(turnaround.end(), figures.turnaroundMicros.begin(), figures.turnaroundMicros.end());
            }
            std::printf("%-8s unpaced, %d runs: total time median %.1f ms (min %.1f, max %.1f); "
                        "reply CR to next command: median %.1f us, p99 %.1f us over %zu pairs\n",
                        operationName(operation), runs, 1000 * percentile(seconds, 0.5),
                        1000 * *std::min_element(seconds.begin(), seconds.end()),
                        1000 * *std::max_element(seconds.begin(), seconds.end()), percentile(turnaround, 0.5),
                        percentile(turnaround, 0.99), turnaround.size());
        }
    }

    if (parser.isSet(noPacedOption))
        return 0;
    bool latencyOk = false;
    // Zero is accepted as a latency; text that is not a number is told apart from it by the flag.
    const int usbLatencyMs = parser.value(usbLatencyOption).toInt(&latencyOk);
    if (!latencyOk || usbLatencyMs < 0) {
        std::fprintf(stderr, "bad --usb-latency value\n");
        return 1;
    }
    struct PacedLine {
        const char* label;
        QStringList arguments;
    };
    // Used twice: as the argument that switches the latency on and, below, as the mark by which
    // the loop recognises the adapter line.
    const QString latencyFault = QStringLiteral("usb-latency=%1").arg(usbLatencyMs);
    const PacedLine lines[] = {
        {"at 9600 baud", {QStringLiteral("--baud"), QStringLiteral("9600")}},
        {"at 9600 baud behind a USB adapter without low latency",
         {QStringLiteral("--baud"), QStringLiteral("9600"), QStringLiteral("--fault"), latencyFault}},
    };
    for (const PacedLine& line : lines) {
        // Speed and fault are start arguments, so each line needs a simulator of its own.
        Simulator paced(line.arguments);
        if (paced.device().isEmpty()) {
            std::fprintf(stderr, "helmcentral-sim did not start\n");
            return 1;
        }
        if (line.arguments.contains(latencyFault))
            std::printf("(USB adapter latency timer %d ms, replies held until 62 bytes or the timer)\n", usbLatencyMs);
        for (const TransferOperation operation : {TransferOperation::ProgramAll, TransferOperation::Obtain}) {
            Configuration target = config;
            const RunFigures figures = timeRun(target, operation, paced.device());
            if (!figures.completed) {
                std::fprintf(stderr, "paced %s run did not complete\n", operationName(operation));
                return 1;
            }
            // Adds both directions, as commands and replies take turns on the line: 960 bytes out
            // and 960 in are 19200 bits, or 2 seconds. A run of 2.1 seconds then has ratio 1.05,
            // printed as +5.00 %. The divisor has to match the --baud argument above.
            const double wireSeconds =
                double(figures.bytesWritten + figures.bytesReceived) * BitsPerCharacter / 9600.0;
            std::printf("%-8s %s: run %.3f s, bytes alone %.3f s (%lld out, %lld in), ratio %.4f "
                        "(%+.2f %%); reply CR to next command: median %.1f us, p99 %.1f us\n",
                        operationName(operation), line.label, figures.seconds, wireSeconds,
                        static_cast<long long>(figures.bytesWritten), static_cast<long long>(figures.bytesReceived),
                        figures.seconds / wireSeconds, 100.0 * (figures.seconds / wireSeconds - 1.0),
                        percentile(figures.turnaroundMicros, 0.5), percentile(figures.turnaroundMicros, 0.99));
        }
    }
    return 0;
}
