// One line per editor window.
#include "editors/ExtensionsWindow.h"
#include "editors/PaLinesWindow.h"
#include "editors/PinsWindow.h"
#include "editors/SystemWindow.h"
#include "editors/TieLinesWindow.h"
#include "shell/EditorSet.h"

namespace keelwise {

std::array<EditorFactory, EditorCount> editorFactories()
{
    std::array<EditorFactory, EditorCount> factories;
    factories[std::size_t(EditorId::Extensions)] = [](EditorHost& host) { return new ExtensionsWindow(host); };
    factories[std::size_t(EditorId::TieLines)] = [](EditorHost& host) { return new TieLinesWindow(host); };
    factories[std::size_t(EditorId::PaLines)] = [](EditorHost& host) { return new PaLinesWindow(host); };
    factories[std::size_t(EditorId::Pins)] = [](EditorHost& host) { return new PinsWindow(host); };
    factories[std::size_t(EditorId::System)] = [](EditorHost& host) { return new SystemWindow(host); };
    return factories;
}

}  // namespace keelwise
