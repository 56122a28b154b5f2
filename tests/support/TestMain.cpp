// GoogleTest entry point for every test program: a Qt application must exist
// before fonts, paint devices or event loops are used. Test discovery runs
// the program at build time, without a display, so the offscreen platform is
// the default.
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "TestLogbook.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    keelwise::fixtures::useTestLogbook();
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
