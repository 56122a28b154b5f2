#pragma once

#include "editors/EditorHost.h"

#include <QString>
#include <array>
#include <functional>

class QMdiArea;
class QWidget;

namespace keelwise {

class EditorWindow;

// The five editor windows, in the order the main window sends them
// commands: the four record editors, then the system window.
enum class EditorId { Extensions = 0, TieLines, PaLines, Pins, System };
constexpr int EditorCount = 5;

using EditorFactory = std::function<EditorWindow*(EditorHost& host)>;

// How each editor window is made; an empty entry is a window this program
// does not have yet.
std::array<EditorFactory, EditorCount> editorFactories();

// The editor windows of one main window: created together, minimised, when
// the first configuration exists (or earlier, when a command shows one).
class EditorSet {
public:
    EditorSet(EditorHost& host, QMdiArea& area);

    // Creates the windows that do not exist yet.
    void createAll();
    bool exists() const { return created_; }
    EditorWindow* editor(EditorId id) const { return windows_[std::size_t(id)]; }

    // Writes a command into the five editors' command fields.
    void sendToAll(const QString& command) const;
    // The system size changed.
    void applyRecordRanges() const;
    // The program ends: the windows close for real.
    void allowClose() const;

private:
    EditorHost& host_;
    QMdiArea& area_;
    std::array<EditorWindow*, EditorCount> windows_{};
    bool created_ = false;
};

}  // namespace keelwise
