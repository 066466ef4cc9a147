/*
 * Maps each result code to a box kind and button set. The result's reason, converted from
 * std::string, is the box text unchanged.
 */
#include "editor/IoMessages.h"

#include "editor/Prompts.h"

#include <QString>

void ReportIoFailure(TPrompts& prompts, const TIoResult& result) {
  const QString text = QString::fromStdString(result.Reason);
  switch (result.Code) {
    case TIoCode::Done:
    case TIoCode::Cancelled:
      return;
    // Unreadable is the only code answered with a Yes button rather than OK, and the button
    // pressed is not used.
    case TIoCode::Unreadable:
      prompts.Message(TMessageKind::Warning, text, TMessageButtons::Yes);
      return;
    case TIoCode::UnknownFormat:
      prompts.Message(TMessageKind::Warning, text, TMessageButtons::OK);
      return;
    case TIoCode::BadRequest:
    case TIoCode::TooLarge:
    case TIoCode::NoMemory:
    case TIoCode::WriteFailed:
      ReportError(prompts, text);
      return;
  }
}

void ReportError(TPrompts& prompts, const QString& text) {
  prompts.Message(TMessageKind::Error, text, TMessageButtons::OK);
}
