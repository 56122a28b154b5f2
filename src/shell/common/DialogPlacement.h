#pragma once

class QWidget;

namespace keelwise {

// Dialogs place themselves in the middle of the screen.
void centreOnScreen(QWidget* window);

}  // namespace keelwise
