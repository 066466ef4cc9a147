#pragma once
// The pointer shapes of the one-shot tools, drawn by the program itself and registered at start-up
// under their names: "FILL" (Fill), "DROPPER" (Capture Color) and "XCHANGE" (Exchange Color).

#include <QCursor>
#include <QString>

// Draws the three cursors and registers them; later calls change nothing.
void RegisterToolCursors();

// The cursor registered under name; the default arrow for a name never registered.
QCursor ToolCursor(const QString& name);
