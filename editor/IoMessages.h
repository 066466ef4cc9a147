#pragma once
// How the window tells the user why an import, export or resize did not happen: one message box
// per refusal, of the kind the refusal calls for. A picture that cannot be read gets the warning
// with one Yes button whose text begins "Cannot read PCX File " and the file's name; a
// cancelled command says nothing, since the user asked for it. Any other failure the window
// reports is an error box with text and one OK button.

#include "io/IoResult.h"

#include <QString>

class TPrompts;

void ReportIoFailure(TPrompts& prompts, const TIoResult& result);
void ReportError(TPrompts& prompts, const QString& text);
