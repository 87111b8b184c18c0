#pragma once

#include <QIcon>

class QApplication;

namespace k7 {

// The program's own icon, for its windows and the task bar.
QIcon ProgramIcon();

// A tool bar icon built into the program (data/icons/tool), by its name: drawn at 24 pixels and
// at twice that for dense screens. Nothing is read until the icon is painted.
QIcon ToolIcon(const char* name);

// What the application object carries for the desktop: the program's icon and the name of its
// desktop file, so a task bar groups and shows the windows under the program's own entry. No
// display name: window captions stay exactly as the windows set them.
void SetUpApplication(QApplication& app);

}  // namespace k7
