#pragma once

#include "editors/EditorHost.h"
#include "file/ProgramFolder.h"
#include "model/BuiltinTables.h"
#include "support/Fixtures.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <functional>
#include <vector>

namespace keelwise::testing {

// The program around an editor: a configuration built as the New command
// builds it, the changed flag, and the status messages shown.
class TestEditorHost : public EditorHost {
public:
    explicit TestEditorHost(int slotCount = 4, int extDigits = 1)
        : config(fixtures::newConfiguration(slotCount, extDigits))
    {
        config.DocumentChanged = false;
    }

    Configuration config;
    ProgramSettings settings_;
    std::vector<int> statusMessages;
    std::function<void()> onRangesChanged;

    Configuration& configuration() override { return config; }
    ProgramSettings& settings() override { return settings_; }
    void markChanged() override { config.DocumentChanged = true; }
    void showStatus(int message) override { statusMessages.push_back(message); }
    void recordRangesChanged() override
    {
        if (onRangesChanged)
            onRangesChanged();
    }
    QString dataFolder() const override { return programFolder(); }

    int lastStatus() const { return statusMessages.empty() ? -1 : statusMessages.back(); }
};

// An MDI area in a shown, active main window for editor windows, so that
// focus changes happen as they do for a user.
struct EditorStage {
    QMainWindow frame;
    QMdiArea* area = new QMdiArea;

    EditorStage()
    {
        frame.setCentralWidget(area);
        frame.resize(1200, 900);
        frame.show();
        QApplication::setActiveWindow(&frame);
        (void)QTest::qWaitForWindowActive(&frame);
    }

    template <typename W>
    W* add(W* window)
    {
        area->addSubWindow(window);
        window->showNormal();
        area->setActiveSubWindow(window);
        QApplication::processEvents();
        return window;
    }
};

// Moves the focus from `from` to `to` as a click on `to` would, and lets
// the deferred focus returns run.
inline void moveFocus(QWidget* to)
{
    to->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QApplication::processEvents();
}

}  // namespace keelwise::testing
