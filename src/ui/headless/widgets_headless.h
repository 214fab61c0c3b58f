// What a user does to the windowed controls where there are no native ones: a click that
// gives a control the focus as a press on a real one does, and files dropped from the file
// manager. Each runs as the message loop runs a message: an exception a handler raises goes to
// the backend's exception handler.
#pragma once

#include <string>
#include <vector>

#include "ui/child_control.h"
#include "ui/headless/backend_headless.h"

namespace ui::headless {

// A left click on the control: one that can take the focus takes it (its form's focus moves
// with OnExit and OnEnter), then a button is pressed, a check box toggles and a radio button
// is checked. A control that is disabled or not on the screen gets nothing.
void clickControl(HeadlessBackend& backend, WindowedControl& control);

// Files dropped onto the control, in the order given: delivered when the control accepts
// files and its form shows it (the window is then brought to the front); true when delivered.
bool dropFiles(HeadlessBackend& backend, WindowedControl& target, const std::vector<std::string>& paths);
// Files dropped onto a form's window at a client point; false when the window takes none
// (it does not accept files, or it is not on the screen).
bool dropFiles(HeadlessBackend& backend, Form& target, Point client, const std::vector<std::string>& paths);
// Files dragged over a form's window at a client point; false when the window does not watch
// drags or takes no files.
bool dragFilesOver(HeadlessBackend& backend, Form& target, Point client);

}  // namespace ui::headless
