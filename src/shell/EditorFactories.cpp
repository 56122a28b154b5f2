// One line per editor window; the windows not built yet stay empty.
#include "editors/ExtensionsWindow.h"
#include "editors/SystemWindow.h"
#include "shell/EditorSet.h"

namespace keelwise {

std::array<EditorFactory, EditorCount> editorFactories()
{
    std::array<EditorFactory, EditorCount> factories;
    factories[std::size_t(EditorId::Extensions)] = [](EditorHost& host) { return new ExtensionsWindow(host); };
    factories[std::size_t(EditorId::System)] = [](EditorHost& host) { return new SystemWindow(host); };
    return factories;
}

}  // namespace keelwise
