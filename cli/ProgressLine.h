#pragma once

#include <QString>
#include <QTextStream>

namespace keelwise::cli {

// One line on a terminal that is redrawn in place (transfers, printing).
// Off a terminal it writes nothing, so that a redirected stderr stays clean.
class ProgressLine {
public:
    ProgressLine(QTextStream& stream, bool terminal, int minimumWidth = 0)
        : stream_(stream), terminal_(terminal), width_(minimumWidth)
    {
    }
    ~ProgressLine() { end(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Draws `text` over what the line showed before.
    void show(const QString& text);
    // Ends the line, so that other output starts on a line of its own.
    void end();
    // Replaces the line with `text` and ends it; nothing when no line is
    // shown.
    void endWith(const QString& text);

private:
    QTextStream& stream_;
    bool terminal_;
    int width_;
    bool open_ = false;
};

}  // namespace keelwise::cli
