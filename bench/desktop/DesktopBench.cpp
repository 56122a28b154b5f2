// The desktop program's responsiveness, offscreen:
// - start-up: from starting the program to its New Configuration dialog on
//   screen (the program reports the moment itself, KEELWISE_STARTUP_PROBE);
// - the record walk: each step of the extensions window from record 1 to 32
//   and back, with the window painted after each step.
#include "document/Document.h"
#include "editors/ExtensionsWindow.h"
#include "shell/MainWindow.h"
#include "support/NewOnlyDocumentUi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScrollBar>
#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

using namespace keelwise;

namespace {

// Takes a copy because it sorts. The list must not be empty, since the mean divides by its size
// and the last element is read. The median is the element at size / 2: for 10 values that is index
// 5, the sixth smallest.
void report(const char* label, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    std::printf("%-34s n=%3zu  median %7.2f ms  mean %7.2f ms  max %7.2f ms\n", label, ms.size(), ms[ms.size() / 2],
                mean, ms.back());
}

bool measureStartUp(const QString& program, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("KEELWISE_STARTUP_PROBE"), QStringLiteral("1"));
        process.setProcessEnvironment(env);
        QElapsedTimer timer;
        // Started before the process is, so the time to create the process counts as start-up.
        timer.start();
        process.start(program, {});
        bool seen = false;
        // The 10 seconds limit each wait for output, not the whole start. Only complete lines are
        // read, so a line that arrives in pieces stays buffered until its end is there.
        while (!seen && process.waitForReadyRead(10000)) {
            while (process.canReadLine())
                if (process.readLine().startsWith("frmNew shown"))
                    seen = true;
        }
        // Taken before waiting for the program to end, so its shutdown is not part of the figure.
        const double elapsed = double(timer.nsecsElapsed()) / 1e6;
        process.waitForFinished(10000);
        if (!seen) {
            std::fprintf(stderr, "the program did not show its New Configuration dialog\n");
            return false;
        }
        times.push_back(elapsed);
    }
    report("start-up to New dialog shown", times);
    return true;
}

// Each round makes 62 steps, 2 to 32 and then 31 back to 1, so five rounds give 310 samples. No
// step repeats the index before it, also from one round to the next; a scroll bar set to the value
// it already has would signal no change and the step would measure nothing.
void measureWalk(int rounds)
{
    keelwise::testing::NewOnlyDocumentUi ui;
    Document document(ui);
    MainWindow window(document);
    window.resize(1100, 700);
    window.show();
    window.onFileItem(0);
    window.showEditor(EditorId::Extensions);
    // The cast is unchecked, so the editor id and the class must stay a matching pair.
    auto* extensions = static_cast<ExtensionsWindow*>(window.editor(EditorId::Extensions));
    QScrollBar* scroll = extensions->recordScrollBar();
    // Handles the events left over from showing the windows, so that the first step is not charged
    // for them.
    QApplication::processEvents();

    std::vector<double> steps;
    for (int round = 0; round < rounds; ++round) {
        std::vector<int> path;
        for (int i = 2; i <= 32; ++i)
            path.push_back(i);
        for (int i = 31; i >= 1; --i)
            path.push_back(i);
        for (const int index : path) {
            QElapsedTimer timer;
            timer.start();
            scroll->setValue(index);
            // repaint() paints at once, where update() would only queue a request; the events that
            // the step caused are then handled within the timed span too.
            extensions->widget()->repaint();
            QApplication::processEvents();
            steps.push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    report("record step (1..32 and back)", steps);
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which chooses its platform when it is constructed. A
    // platform set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/keelwise");
    const bool ok = measureStartUp(program, 10);
    measureWalk(5);
    // The walk is measured even when the start-up failed; only the start-up decides the exit
    // status.
    return ok ? 0 : 1;
}
