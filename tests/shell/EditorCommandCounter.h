#pragma once

// Counts the "S" (store) and "U" (reload) commands each editor window of a
// main window receives in its command field, as the editors see them.
#include "editors/EditorWindow.h"
#include "shell/MainWindow.h"

#include <QLineEdit>
#include <QObject>
#include <gtest/gtest.h>

#include <array>

namespace keelwise::testing {

class EditorCommandCounter {
public:
    // The editor windows must exist.
    explicit EditorCommandCounter(const MainWindow& window)
    {
        for (int i = 0; i < EditorCount; ++i) {
            EditorWindow* editor = window.editor(EditorId(i));
            if (!editor) {
                ADD_FAILURE() << "no editor window " << i;
                continue;
            }
            QObject::connect(editor->commandField(), &QLineEdit::textChanged, &context_,
                             [this, i](const QString& text) {
                                 if (text == QLatin1String("S"))
                                     ++stores_[std::size_t(i)];
                                 else if (text == QLatin1String("U"))
                                     ++reloads_[std::size_t(i)];
                             });
        }
    }

    // Every editor window received `stores` "S" and `reloads` "U".
    ::testing::AssertionResult each(int stores, int reloads) const
    {
        for (int i = 0; i < EditorCount; ++i) {
            const std::size_t at = std::size_t(i);
            if (stores_[at] != stores || reloads_[at] != reloads)
                return ::testing::AssertionFailure() << "editor " << i << " received " << stores_[at] << " S and "
                                                     << reloads_[at] << " U";
        }
        return ::testing::AssertionSuccess();
    }

    void reset()
    {
        stores_ = {};
        reloads_ = {};
    }

private:
    QObject context_;
    std::array<int, EditorCount> stores_{};
    std::array<int, EditorCount> reloads_{};
};

}  // namespace keelwise::testing
