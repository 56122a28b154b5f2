#include "ProgressLine.h"

#include <algorithm>

namespace keelwise::cli {

void ProgressLine::show(const QString& text)
{
    if (!terminal_)
        return;
    // Padded to the widest text so far, so that a shorter one leaves no
    // tail of the longer one.
    stream_ << '\r' << text.leftJustified(width_) << Qt::flush;
    width_ = std::max<int>(width_, int(text.size()));
    open_ = true;
}

void ProgressLine::end()
{
    if (open_)
        stream_ << Qt::endl;
    open_ = false;
}

void ProgressLine::endWith(const QString& text)
{
    if (!open_)
        return;
    stream_ << '\r' << text.leftJustified(width_) << Qt::endl;
    open_ = false;
}

}  // namespace keelwise::cli
