#pragma once
// Prompts for tests: every message box, file dialog and modal dialog is answered from queues the
// test fills beforehand, and everything asked is recorded so the test can check what the user
// would have seen. An unexpected Yes/No question is answered No and counted as unanswered.

#include "editor/Prompts.h"

#include <QColor>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

struct TAskedMessage {
  TMessageKind Kind;
  QString Text;
  TMessageButtons Buttons;
};

class TScriptedPrompts final : public TPrompts {
 public:
  // Answers for Yes/No boxes, used in order.
  std::deque<TMessageButton> Answers;
  // File names the open and save dialogs return in order; nullopt plays a cancelled dialog.
  std::deque<std::optional<QString>> OpenNames;
  std::deque<std::optional<QString>> SaveNames;
  // Each runs one of our own dialogs in place of exec(): it fills the dialog as a user would and
  // returns the dialog's result. Without one left, a dialog is cancelled.
  std::deque<std::function<int(QDialog&)>> Dialogs;

  // Colours the colour dialog returns in order; nullopt plays a cancelled dialog, and so does an
  // empty queue.
  std::deque<std::optional<QColor>> Colors;

  // Each plays the user changing the custom colours in an accepted colour dialog, in order.
  std::deque<std::function<void(TCustomColours&)>> CustomEdits;

  std::vector<TAskedMessage> Asked;
  // The colour each colour dialog started at.
  std::vector<QColor> ColorStarts;
  // The custom colours each colour dialog started with.
  std::vector<TCustomColours> CustomStarts;
  std::vector<TFileDialogSetup> OpenSetups;
  std::vector<TFileDialogSetup> SaveSetups;
  int Unanswered = 0;

  QStringList AskedTexts() const {
    QStringList texts;
    for (const TAskedMessage& message : Asked) texts << message.Text;
    return texts;
  }

  // Forgets what was asked, keeping the queued answers.
  void ClearRecord() {
    Asked.clear();
    OpenSetups.clear();
    SaveSetups.clear();
    ColorStarts.clear();
    CustomStarts.clear();
    Unanswered = 0;
  }

  TMessageButton Message(TMessageKind kind, const QString& text,
                         TMessageButtons buttons) override {
    Asked.push_back({kind, text, buttons});
    if (buttons == TMessageButtons::OK) return TMessageButton::OK;
    if (buttons == TMessageButtons::Yes) return TMessageButton::Yes;
    if (Answers.empty()) {
      ++Unanswered;
      return TMessageButton::No;
    }
    const TMessageButton answer = Answers.front();
    Answers.pop_front();
    return answer;
  }

  std::optional<QString> OpenFileName(const TFileDialogSetup& setup) override {
    OpenSetups.push_back(setup);
    return Next(OpenNames);
  }

  std::optional<QString> SaveFileName(const TFileDialogSetup& setup) override {
    SaveSetups.push_back(setup);
    return Next(SaveNames);
  }

  std::optional<QColor> ChooseColor(const QColor& initial, TCustomColours& custom) override {
    ColorStarts.push_back(initial);
    CustomStarts.push_back(custom);
    if (Colors.empty()) return std::nullopt;
    std::optional<QColor> colour = Colors.front();
    Colors.pop_front();
    if (colour && !CustomEdits.empty()) {
      CustomEdits.front()(custom);
      CustomEdits.pop_front();
    }
    return colour;
  }

  int RunDialog(QDialog& dialog) override {
    if (Dialogs.empty()) return QDialog::Rejected;
    const std::function<int(QDialog&)> run = std::move(Dialogs.front());
    Dialogs.pop_front();
    return run(dialog);
  }

 private:
  static std::optional<QString> Next(std::deque<std::optional<QString>>& names) {
    if (names.empty()) return std::nullopt;
    std::optional<QString> name = std::move(names.front());
    names.pop_front();
    return name;
  }
};
