// Times the full report of the largest configuration, every PIN ID in use,
// rendered to a PDF file.
#include "file/NewConfiguration.h"
#include "file/ProgramFolder.h"
#include "print/PdfReport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

using namespace keelwise;

namespace {

// Starts from the templates and then fills every PIN record. The codes run from 1001 upwards, so
// no two are equal, and i % 8 walks through the feature values 0 to 7 so that the rows differ.
// Without the templates the program aborts, because timing a half-built configuration would mean
// nothing.
Configuration fullConfiguration()
{
    Configuration config;
    ProgramSettings settings;
    const FileResult made = buildNewConfiguration(config, settings, Configuration::MaxSlots, 1, programFolder());
    if (!made.ok())
        qFatal("cannot build the configuration: %s", qPrintable(made.message.text));
    config.System.ShipName.setText(QStringLiteral("MV Benchmark"));
    for (int i = 1; i <= Configuration::PinCount; ++i) {
        PinRecord& pin = config.Pins[std::size_t(i)];
        pin.Name.setText(QStringLiteral("PIN holder number %1").arg(i));
        pin.PinCode = std::int16_t(1000 + i);
        pin.Enabled = FlagOn;
        pin.Features = std::int16_t(i % 8);
    }
    return config;
}

}  // namespace

int main(int argc, char** argv)
{
    // Has to be set before the QGuiApplication is constructed; a platform already chosen in the
    // environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);

    const Configuration config = fullConfiguration();
    // Removes the directory and the report when it goes out of scope, so the file size must be
    // read before main returns. Every run writes to the same path.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    constexpr int Runs = 10;

    // The first run also loads the fonts; it is reported on its own.
    std::vector<double> times;
    int pages = 0;
    // The bound is inclusive: 11 passes, one for the first run and ten for the statistics.
    for (int run = 0; run <= Runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        const PrintResult result = printReportToPdf(config, PrintSections{}, path);
        const double ms = timer.nsecsElapsed() / 1e6;
        // A failed report ends the program, so every time in the list belongs to a complete one.
        if (!result.ok())
            qFatal("report failed: %s", qPrintable(result.message.text));
        pages = result.pages;
        times.push_back(ms);
    }
    const double first = times.front();
    // The first run must be taken out before sorting, while it is still at the front; afterwards
    // it could be anywhere and would distort the maximum. Of the ten left, the median is index 5,
    // the sixth smallest.
    times.erase(times.begin());
    std::sort(times.begin(), times.end());
    out << "Full report, 4 slots, 255 PIN IDs, to PDF at " << PdfReportFile::DotsPerInch << " dpi: " << pages
        << " pages, " << QFileInfo(path).size() / 1024 << " KiB\n"
        << "  first run (fonts loading): " << QString::number(first, 'f', 1) << " ms\n"
        << "  " << Runs << " further runs: min " << QString::number(times.front(), 'f', 1) << " ms, median "
        << QString::number(times[times.size() / 2], 'f', 1) << " ms, max " << QString::number(times.back(), 'f', 1)
        << " ms\n";
    return 0;
}
