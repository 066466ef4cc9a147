#pragma once
// The pointer shapes of the one-shot tools, drawn by the program itself and registered at start-up
// under their names: "FILL" (Fill), "DROPPER" (Capture Color) and "XCHANGE" (Exchange Color).

#include <QCursor>
#include <QString>

// Registers the three cursors; later calls change nothing.
void RegisterToolCursors();

// The cursor registered under name, drawn for a window of the device pixel ratio (a fractional
// ratio is drawn at the next whole one and shown slightly reduced); the default arrow for a name
// never registered.
QCursor ToolCursor(const QString& name, qreal devicePixelRatio);
