// The recent-file list: the five sprite files saved last as items at the end of the File menu,
// read from the settings store when the window is made and written back when it closes. The
// list's rules (order, limit, exact comparison, what a store may hold) are TRecentFileList's; this
// file moves its entries in and out of the store and the menu.

#include "editor/SpriteMain.h"

#include "editor/SettingsStore.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

#include <optional>
#include <string>

namespace {

const QString kRecentSection = QStringLiteral("MRU");

// A menu caption shows the text as it is: "&" would otherwise mark the next letter as a shortcut.
QString PlainCaption(const std::string& text) {
  return QString::fromStdString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A value of the store as text. A hand-edited value with a comma reads as a list; it is the
// path with its commas.
std::optional<std::string> StoredText(const QSettings& store, const QString& name) {
  if (!store.contains(name)) return std::nullopt;
  const QVariant value = store.value(name);
  if (value.typeId() == QMetaType::QStringList)
    return value.toStringList().join(QLatin1Char(',')).toStdString();
  return value.toString().toStdString();
}

}  // namespace

void TMainForm::ReadRecentFiles() {
  const std::unique_ptr<QSettings> store = OpenSettingsStore();
  store->beginGroup(kRecentSection);
  FRecentFiles = TRecentFileList::Read([&store](const std::string& name) {
    return StoredText(*store, QString::fromStdString(name));
  });
  store->endGroup();
  ShowRecentFiles();
}

void TMainForm::WriteRecentFiles() {
  const std::unique_ptr<QSettings> store = OpenSettingsStore();
  store->beginGroup(kRecentSection);
  // Values of a longer list from an earlier run go with the rest of the section.
  store->remove(QString());
  for (const auto& [name, value] : FRecentFiles.Values())
    store->setValue(QString::fromStdString(name), QString::fromStdString(value));
  store->endGroup();
}

void TMainForm::AddRecentFile(const QString& path) {
  if (FRecentFiles.Add(path.toStdString())) ShowRecentFiles();
}

void TMainForm::ShowRecentFiles() {
  for (QAction* item : FRecentItems) {
    FileMenu->removeAction(item);
    delete item;
  }
  FRecentItems.clear();
  const std::vector<std::string>& entries = FRecentFiles.Entries();
  if (entries.empty()) return;
  if (FRecentSeparatorIndex < 0) {
    MakeSeparator(FileMenu, "RecentSeparator");
    FRecentSeparatorIndex = static_cast<int>(FileMenu->actions().size()) - 1;
  }
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const std::string tag = std::to_string(k + 1);
    QAction* item = MakeItem(FileMenu, ("RecentFile" + tag).c_str(),
                             PlainCaption(TRecentFileList::Caption(entries[k])),
                             QString::fromStdString(entries[k]));
    item->setData(static_cast<int>(k + 1));
    // The preview holds off every command that would replace the document while it plays.
    item->setEnabled(!FAnimating);
    connect(item, &QAction::triggered, this, [this, item] { RecentFileClick(item); });
    FRecentItems.push_back(item);
  }
}
