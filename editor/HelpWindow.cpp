#include "editor/HelpWindow.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVariant>
#include <QVBoxLayout>

// The pages are compiled into the editor's static library, whose resources are registered only
// when asked for.
static void LoadHelpPages() {
  static const bool loaded = [] {
    Q_INIT_RESOURCE(help);
    return true;
  }();
  static_cast<void>(loaded);
}

namespace {

struct THelpTopic {
  std::int32_t Context;
  const char* Page;
};

// Context numbers of the pages; the dialogs' Help buttons ask for these.
constexpr THelpTopic kTopics[] = {
    {kHelpContents, "index.html"}, {20, "window.html"}, {30, "file.html"},
    {40, "newsprite.html"},        {50, "cels.html"},
    {60, "tools.html"},            {70, "transform.html"},
    {80, "menus.html"},            {90, "desktop.html"},
    {150, "animation.html"},
};

}  // namespace

QUrl HelpPage(const QString& page) { return QUrl(QStringLiteral("qrc:/help/") + page); }

QUrl HelpPageFor(std::int32_t context) {
  for (const THelpTopic& topic : kTopics)
    if (topic.Context == context) return HelpPage(QLatin1String(topic.Page));
  return HelpPageFor(kHelpContents);
}

THelpWindow::THelpWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  LoadHelpPages();
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Celwright Help"));

  ContentsBtn = new QPushButton(QStringLiteral("&Contents"), this);
  ContentsBtn->setObjectName(QStringLiteral("ContentsBtn"));
  BackBtn = new QPushButton(QStringLiteral("&Back"), this);
  BackBtn->setObjectName(QStringLiteral("BackBtn"));
  BackBtn->setEnabled(false);
  Browser = new QTextBrowser(this);
  Browser->setObjectName(QStringLiteral("Browser"));
  Browser->setOpenExternalLinks(false);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ContentsBtn);
  buttons->addWidget(BackBtn);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(Browser);

  connect(ContentsBtn, &QPushButton::clicked, this, &THelpWindow::ShowContents);
  connect(BackBtn, &QPushButton::clicked, Browser, &QTextBrowser::backward);
  connect(Browser, &QTextBrowser::backwardAvailable, BackBtn, &QPushButton::setEnabled);
  connect(Browser, &QTextBrowser::sourceChanged, this, [this] {
    const QString title = Browser->documentTitle();
    setWindowTitle(title.isEmpty() ? QStringLiteral("Celwright Help")
                                   : QStringLiteral("Celwright Help - ") + title);
  });

  // Wide enough for every dialog's picture (the colour dialog's is the widest) and for the
  // picture of the help window itself; the pictures of the main window scroll.
  resize(600, 480);
}

void THelpWindow::ShowContents() { ShowContext(kHelpContents); }

void THelpWindow::ShowContext(std::int32_t context) { ShowPage(HelpPageFor(context)); }

void THelpWindow::ShowPage(const QUrl& page) {
  Browser->setSource(page);
  show();
  raise();
  activateWindow();
}

THelpWindow& OpenHelpContents(QWidget& owner) { return OpenHelpContext(owner, kHelpContents); }

namespace {

THelpWindow& HelpWindowOf(QWidget& owner) {
  auto* window = owner.findChild<THelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (!window) window = new THelpWindow(&owner);
  return *window;
}

}  // namespace

THelpWindow& OpenHelpContext(QWidget& owner, std::int32_t context) {
  THelpWindow& window = HelpWindowOf(owner);
  window.ShowContext(context);
  return window;
}

THelpWindow& OpenHelpPage(QWidget& owner, const QString& page) {
  THelpWindow& window = HelpWindowOf(owner);
  window.ShowPage(HelpPage(page));
  return window;
}

namespace {

// The page F1 opens, kept on the window so that binding again only changes it: a second F1
// shortcut would make the key ambiguous, and then neither would fire.
constexpr char kHelpPageProperty[] = "helpPage";

}  // namespace

void BindHelpKey(QWidget& window, const QString& page) {
  const bool bound = window.property(kHelpPageProperty).isValid();
  window.setProperty(kHelpPageProperty, page);
  if (bound) return;
  auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
  QObject::connect(key, &QShortcut::activated, &window, [&window] {
    OpenHelpPage(window, window.property(kHelpPageProperty).toString());
  });
}
