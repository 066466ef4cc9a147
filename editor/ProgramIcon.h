#pragma once
// The program's icon (desktop/icons, compiled into the program): the windows' icon and the about
// box's picture, the same one the desktop menu shows.

#include <QIcon>

QIcon ProgramIcon();
