#pragma once

#include "model/Configuration.h"
#include "model/ProgramSettings.h"

#include <QString>

namespace keelwise {

// What an editor window needs from the program around it: the one
// configuration, the program's settings, the changed flag, the main window's
// status bar, and a word to the other editors when the system size changed.
class EditorHost {
public:
    virtual ~EditorHost() = default;

    virtual Configuration& configuration() = 0;
    virtual ProgramSettings& settings() = 0;
    // Every edit of the user: sets the document's changed flag.
    virtual void markChanged() = 0;
    // ShowStatus(n) in the main window's status bar.
    virtual void showStatus(int message) = 0;
    // The system size changed: the record editors adapt their record ranges.
    virtual void recordRangesChanged() = 0;
    // The folder of the data shipped with the program (drag icons).
    virtual QString dataFolder() const = 0;
};

}  // namespace keelwise
