/*
 * Makes the editor windows from the factories and passes commands on to them. The windows sit in a
 * fixed array indexed by EditorId, where an entry without a factory stays null, so the loops here
 * skip nulls.
 */
#include "shell/EditorSet.h"

#include "editors/EditorWindow.h"
#include "editors/RecordEditor.h"

#include <QMdiArea>

namespace keelwise {

EditorSet::EditorSet(EditorHost& host, QMdiArea& area) : host_(host), area_(area) {}

void EditorSet::createAll()
{
    const auto factories = editorFactories();
    for (int i = 0; i < EditorCount; ++i) {
        // Windows already made are kept, so a second call does no harm.
        if (windows_[std::size_t(i)] || !factories[std::size_t(i)])
            continue;
        EditorWindow* window = factories[std::size_t(i)](host_);
        windows_[std::size_t(i)] = window;
        area_.addSubWindow(window);
        window->showMinimized();
    }
    created_ = true;
}

void EditorSet::sendToAll(const QString& command) const
{
    for (EditorWindow* window : windows_)
        if (window)
            window->sendCommand(command);
}

void EditorSet::applyRecordRanges() const
{
    // The cast gives null both for an empty entry and for a window that is no RecordEditor.
    for (EditorWindow* window : windows_)
        if (auto* recordEditor = qobject_cast<RecordEditor*>(window))
            recordEditor->applyRecordRange();
}

void EditorSet::allowClose() const
{
    for (EditorWindow* window : windows_)
        if (window)
            window->allowClose();
}

}  // namespace keelwise
