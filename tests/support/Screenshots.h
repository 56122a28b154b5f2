#pragma once

// Pictures of windows as a person would see them: written when the
// environment variable KEELWISE_SCREENSHOT_DIR names a folder.
#include <QDir>
#include <QWidget>

namespace keelwise::widgettest {

inline void saveScreenshot(QWidget& widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("KEELWISE_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget.grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

}  // namespace keelwise::widgettest
