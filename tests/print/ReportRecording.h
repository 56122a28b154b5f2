#pragma once

// Runs reports on the recording device and finds what they drew.
#include "print/PrintRun.h"
#include "print/support/RecordingPageDevice.h"

#include <QStringList>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace keelwise::printtest {

using Op = RecordedOperation;

// Collects the labPage texts and lets a test act at a given input point.
class ScriptedProgress : public PrintProgress {
public:
    std::function<void(int inputCount)> onInput;
    QStringList pages;
    int inputs = 0;

    void pageStarted(const QString& text) override { pages << text; }
    void processPendingInput() override
    {
        ++inputs;
        if (onInput)
            onInput(inputs);
    }
};

struct RecordedReport {
    PrintResult result;
    QStringList pages;
    std::vector<Op> ops;
    int sheets = 0;
    bool finished = false;
};

// Prints `sections` on a fresh recording device; `cancelAtInput` (from 1)
// presses Cancel when the run yields for the n-th time.
inline RecordedReport recordReport(const Configuration& config, const PrintSections& sections = {},
                                   int cancelAtInput = 0)
{
    RecordingPageDevice device;
    ScriptedProgress progress;
    PrintRun run(config, device, &progress);
    progress.onInput = [&](int n) {
        if (n == cancelAtInput)
            run.cancel();
    };
    RecordedReport report;
    report.result = run.PrintConfiguration(sections);
    report.pages = progress.pages;
    report.ops = device.operations();
    report.sheets = device.sheetCount();
    report.finished = device.jobFinished();
    return report;
}

inline bool near(double a, double b) { return std::abs(a - b) < 1e-6; }

// The texts drawn at exactly (x, y) on a sheet.
inline QStringList textsAt(const std::vector<Op>& ops, int sheet, double x, double y)
{
    QStringList texts;
    for (const Op& op : ops) {
        if (op.kind == Op::Kind::Text && op.sheet == sheet && near(op.from.x(), x) && near(op.from.y(), y))
            texts << op.text;
    }
    return texts;
}

// The one text at (x, y), or nothing when none or several were drawn there.
inline std::optional<QString> textAt(const std::vector<Op>& ops, int sheet, double x, double y)
{
    const QStringList texts = textsAt(ops, sheet, x, y);
    if (texts.size() != 1)
        return std::nullopt;
    return texts.constFirst();
}

inline const Op* findText(const std::vector<Op>& ops, int sheet, double x, double y)
{
    for (const Op& op : ops) {
        if (op.kind == Op::Kind::Text && op.sheet == sheet && near(op.from.x(), x) && near(op.from.y(), y))
            return &op;
    }
    return nullptr;
}

inline int countTexts(const std::vector<Op>& ops, int sheet, const QString& text)
{
    int count = 0;
    for (const Op& op : ops)
        count += op.kind == Op::Kind::Text && op.sheet == sheet && op.text == text;
    return count;
}

inline bool hasLine(const std::vector<Op>& ops, int sheet, double x1, double y1, double x2, double y2, int width)
{
    for (const Op& op : ops) {
        if (op.kind == Op::Kind::Line && op.sheet == sheet && near(op.from.x(), x1) && near(op.from.y(), y1) &&
            near(op.to.x(), x2) && near(op.to.y(), y2) && op.lineWidth == width)
            return true;
    }
    return false;
}

// The tops (y) of the texts equal to `text` on a sheet, in drawing order.
inline std::vector<double> topsOf(const std::vector<Op>& ops, int sheet, const QString& text)
{
    std::vector<double> tops;
    for (const Op& op : ops) {
        if (op.kind == Op::Kind::Text && op.sheet == sheet && op.text == text)
            tops.push_back(op.from.y());
    }
    return tops;
}

}  // namespace keelwise::printtest
