// GoogleTest entry point for the widget tests: they need a QApplication.
// Settings written by the program (the recent files) go to a test folder.
#include <QApplication>
#include <QSettings>
#include <QStandardPaths>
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
    QSettings().clear();
    return RUN_ALL_TESTS();
}
