#pragma once

class QWidget;

namespace qmk {

// Brings a window to the front for a second start of its program: restores it when minimized,
// raises it and asks the window manager to activate it. A hidden window stays hidden.
void raiseWindow(QWidget* window);

// raiseWindow for every shown top-level window of the program (its main window, or the window
// that stands in for it during start-up).
void raiseShownWindows();

} // namespace qmk
