// GoogleTest entry point for the widget tests: they need a QApplication.
// Settings written by the program (the recent files, the logbook chosen) go
// to a folder of this process's own: test programs run side by side, and one
// must not see or clear another's.
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "TestLogbook.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    ::testing::InitGoogleTest(&argc, argv);
    keelwise::fixtures::useTestLogbook();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Keelwise"));
    QApplication::setApplicationName(QStringLiteral("keelwise-tests"));
    const QTemporaryDir settingsFolder;
    if (!settingsFolder.isValid())
        return 2;
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, settingsFolder.path());
    return RUN_ALL_TESTS();
}
