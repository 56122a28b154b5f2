#pragma once

// One desktop program under test: its document with scripted dialogs, its
// main window, and a folder for the files it reads and writes.
#include "document/ScriptedDocumentUi.h"
#include "editors/ExtensionsWindow.h"
#include "file/ConfigFile.h"
#include "shell/MainWindow.h"
#include "support/Controls.h"
#include "support/Fixtures.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace keelwise::testing {

class DesktopTest : public ::testing::Test {
public:
    void TearDown() override { EXPECT_TRUE(ui.allAnswersUsed()); }

    void newConfiguration(int slotCount = 4, int extDigits = 1)
    {
        ui.newAnswers.push_back(okAnswer(slotCount, extDigits));
        window.onFileItem(0);
    }
    QString writeConfiguration(const QString& name, const QString& shipName)
    {
        Configuration config = fixtures::newConfiguration(2, 1);
        config.System.ShipName.setText(shipName);
        const QString path = folder.filePath(name);
        EXPECT_TRUE(WriteConfigurationFile(config, path).ok());
        return path;
    }
    // The main window on screen and active, so that focus and keys reach it.
    bool showActive()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        return QTest::qWaitForWindowActive(&window);
    }
    ExtensionsWindow* extensions() const
    {
        return static_cast<ExtensionsWindow*>(window.editor(EditorId::Extensions));
    }
    // A control of the extensions window, by its object name.
    template <class Control>
    Control* extensionsControl(const char* objectName) const
    {
        return widgettest::control<Control>(*extensions(), QLatin1String(objectName));
    }

    QTemporaryDir folder;
    ScriptedDocumentUi ui;
    Document document{ui};
    MainWindow window{document};
};

}  // namespace keelwise::testing
