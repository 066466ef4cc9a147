// Construction of the main window: the menu, the two button panels, the scroll bars, the status
// bar and the timer, each under its object name with its caption, hint and shortcut; the enabled
// state of the commands; the hint line.

#include "editor/SpriteMain.h"

#include "editor/ColourPanel.h"
#include "editor/Glyphs.h"
#include "editor/StatusBar.h"
#include "editor/WindowSurface.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFont>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>

namespace {

// The two panels stack to 30 + 41 = 71 pixels, so the edit view at kViewTop 74 starts 3 pixels
// below the draw panel.
constexpr int kSpeedPanelHeight = 30;
constexpr int kDrawPanelHeight = 41;
// Speed buttons get 25 - 9 = 16 pixel icons; tool buttons get 30 - 9 = 21 pixel icons and sit (41
// - 30) / 2 = 5 pixels down the draw panel.
constexpr int kSpeedButtonSize = 25;
constexpr int kToolButtonSize = 30;
// Colour panels sit (41 - 25) / 2 = 8 pixels down the draw panel.
constexpr int kColourPanelSize = 25;
constexpr int kScrollBarThickness = 16;
constexpr int kViewTop = 74;

// The part of a hint a tooltip shows: the text before the bar.
QString ShortHint(const QString& hint) { return hint.section(QLatin1Char('|'), 0, 0); }
// The part the status line shows: the text after the bar, or the whole hint when it has none.
QString LongHint(const QString& hint) {
  // "Open|Load a file" gives "Load a file", and "New sprite|" gives an empty line. Because the
  // section runs from field 1 to the end, any later bars stay in the text.
  return hint.contains(QLatin1Char('|')) ? hint.section(QLatin1Char('|'), 1) : hint;
}

// MakeButton stores each button's whole hint under this property name, and eventFilter reads it
// back on Enter.
const char* const kHintProperty = "hint";

QFrame* MakePanel(QWidget* parent, const char* name, int height) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setFixedHeight(height);
  // The panel lies on the window surface, which the pictures are pasted into; it paints its own
  // button face, so nothing pasted there ever shows between the buttons.
  panel->setBackgroundRole(QPalette::Button);
  panel->setAutoFillBackground(true);
  // A click its controls do not take is no click on the surface below, which would end a tool.
  panel->setAttribute(Qt::WA_NoMousePropagation);
  return panel;
}

// A 2-pixel sunken vertical line, 3 pixels from the top and as tall as a speed button, separates
// groups of buttons.
QFrame* MakeGroove(QWidget* parent, const char* name, int left) {
  auto* groove = new QFrame(parent);
  groove->setObjectName(QLatin1String(name));
  groove->setFrameStyle(QFrame::VLine | QFrame::Sunken);
  groove->setGeometry(left, 3, 2, kSpeedButtonSize);
  return groove;
}

}  // namespace

TMainForm::TMainForm(TPrompts& prompts, QWidget* parent) : QMainWindow(parent), FPrompts(&prompts) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Quillmoor Celwright"));
  // The pixel-size font set on the window is inherited by every child control that sets no font of
  // its own.
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(13);
  setFont(font);

  // The surface is created first because the panels, scroll bars and status bar are all its
  // children.
  FSurface = new TWindowSurface(this);
  FSurface->setObjectName(QStringLiteral("ClientArea"));
  setCentralWidget(FSurface);
  // On every resize of the client area, the panels, exit button and status bar are placed first,
  // and then FormResize runs.
  FSurface->OnResize = [this] {
    AlignControls();
    FormResize();
  };
  // The surface carries no hint property, so entering it reads an empty hint and clears the hint
  // line.
  FSurface->installEventFilter(this);

  CreateMenu();
  CreateSpeedPanel();
  CreateDrawPanel();

  VScroll = new QScrollBar(Qt::Vertical, FSurface);
  VScroll->setObjectName(QStringLiteral("VScroll"));
  // With the default 24 rows the vertical bar is 8 * 24 = 192 pixels tall at x 0.
  VScroll->setGeometry(0, kViewTop, kScrollBarThickness, 8 * FViewRows);
  HScroll = new QScrollBar(Qt::Horizontal, FSurface);
  HScroll->setObjectName(QStringLiteral("HScroll"));
  // The horizontal bar starts at x 18, just right of the 16-pixel vertical bar, at y 74 + 192 + 2
  // = 268, and is 190 pixels wide.
  HScroll->setGeometry(18, kViewTop + 8 * FViewRows + 2, 8 * FViewCols - 2, kScrollBarThickness);
  // Nothing to scroll until a sprite is larger than the view: an empty range shows no thumb.
  for (QScrollBar* bar : {VScroll, HScroll}) bar->setRange(0, 0);
  connect(HScroll, &QScrollBar::valueChanged, this, &TMainForm::HScrollChange);
  connect(VScroll, &QScrollBar::valueChanged, this, &TMainForm::VScrollChange);

  StatusBar = new TStatusBar(FSurface);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // The timer is only given its 100 ms interval here; it is not started.
  Timer1->setInterval(100);

  // The Connect calls and ReadRecentFiles come after the menu and panels exist, because they work
  // on those controls and the File menu.
  ConnectTools();
  ConnectTransforms();
  ConnectAnimation();
  ConnectPaletteCommands();
  ReadRecentFiles();

  resize(640, 480);
  // With no primary screen, the 640 x 480 window keeps the position Qt gives it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(0, 0), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  // Lays the controls out for the surface's current size; after this, OnResize keeps them aligned.
  AlignControls();
}

TMainForm::~TMainForm() {
  // FormClose runs here only if the engine was started and FormClose has not already run.
  if (FEngineStarted) FormClose();
}

QAction* TMainForm::MakeItem(QMenu* menu, const char* name, const QString& caption,
                             const QString& hint, const QKeySequence& shortcut) {
  auto* item = menu->addAction(caption);
  item->setObjectName(QLatin1String(name));
  // The hint becomes the item's status tip, which reaches event() as a StatusTip when the item is
  // highlighted.
  item->setStatusTip(hint);
  if (!shortcut.isEmpty()) {
    item->setShortcut(shortcut);
    // Shortcuts belong to the window, so they work whichever control has the focus.
    addAction(item);
  }
  return item;
}

// This overload makes an item with no shortcut, so the item is not added to the window's own
// actions.
QAction* TMainForm::MakeItem(QMenu* menu, const char* name, const QString& caption,
                             const QString& hint) {
  return MakeItem(menu, name, caption, hint, QKeySequence());
}

// Separators are named too, so every menu entry can be found by its object name.
QAction* TMainForm::MakeSeparator(QMenu* menu, const char* name) {
  QAction* separator = menu->addSeparator();
  separator->setObjectName(QLatin1String(name));
  return separator;
}

// The heading action is named after the menu, for example "FileMenuHeading"; UpdateControls
// disables Navigation1's heading to grey out that whole menu.
QMenu* TMainForm::MakeMenu(const char* name, const QString& caption) {
  QMenu* menu = menuBar()->addMenu(caption);
  menu->setObjectName(QLatin1String(name));
  menu->menuAction()->setObjectName(QLatin1String(name) + QStringLiteral("Heading"));
  return menu;
}

void TMainForm::CreateMenu() {
  menuBar()->setObjectName(QStringLiteral("MainMenu"));

  FileMenu = MakeMenu("FileMenu", QStringLiteral("&File"));
  FileNew = MakeItem(FileMenu, "FileNew", QStringLiteral("New.."),
                     QStringLiteral("Create a new sprite"));
  OpenItem = MakeItem(FileMenu, "OpenItem", QStringLiteral("&Open..."),
                      QStringLiteral("Load a sprite from the disk"),
                      QKeySequence(QStringLiteral("Ctrl+O")));
  SaveItem = MakeItem(FileMenu, "SaveItem", QStringLiteral("&Save..."),
                      QStringLiteral("Save current sprite"),
                      QKeySequence(QStringLiteral("Ctrl+S")));
  FileSaveAs = MakeItem(FileMenu, "FileSaveAs", QStringLiteral("Save &As..."),
                        QStringLiteral("Save the sprite under a new name"),
                        QKeySequence(QStringLiteral("Ctrl+Shift+S")));
  N2 = MakeSeparator(FileMenu, "N2");
  SpriteStats = MakeItem(FileMenu, "SpriteStats", QStringLiteral("S&prite Stats..."),
                         QStringLiteral("Current sprite statistics"));
  N1 = MakeSeparator(FileMenu, "N1");
  ExitItem = MakeItem(FileMenu, "ExitItem", QStringLiteral("E&xit"),
                      QStringLiteral("Exit Celwright"), QKeySequence(QStringLiteral("Alt+X")));

  EditMenu = MakeMenu("EditMenu", QStringLiteral("&Edit"));
  Undo = MakeItem(EditMenu, "Undo", QStringLiteral("&Undo"), QStringLiteral("Undo operation"),
                  QKeySequence(QStringLiteral("Ctrl+Z")));

  Bitmaps1 = MakeMenu("Bitmaps1", QStringLiteral("&Bitmaps"));
  BitmapImport = MakeItem(Bitmaps1, "BitmapImport", QStringLiteral("&Import..."),
                          QStringLiteral("Import sprite from bitmap"));
  BitmapExport = MakeItem(Bitmaps1, "BitmapExport", QStringLiteral("&Export..."),
                          QStringLiteral("Export sprite to bitmap"));
  BMPAVIImport = MakeItem(Bitmaps1, "BMPAVIImport", QStringLiteral("AVI Import..."), QString());

  UtilityMenu = MakeMenu("UtilityMenu", QStringLiteral("&Utility"));
  AnimationSpeed = MakeItem(UtilityMenu, "AnimationSpeed", QStringLiteral("&Animation Speed..."),
                            QStringLiteral("Set animation speed"));
  LoadPalette = MakeItem(UtilityMenu, "LoadPalette", QStringLiteral("&Palette..."),
                         QStringLiteral("Load a 256 color palette"));
  ResizeSprite = MakeItem(UtilityMenu, "ResizeSprite", QStringLiteral("&Resize Sprite..."),
                          QStringLiteral("Resize the current sprite"));
  SaveCustomColors = MakeItem(UtilityMenu, "SaveCustomColors",
                              QStringLiteral("&Save Custom Colors"),
                              QStringLiteral("Save custom color set"));
  GetCustomColors = MakeItem(UtilityMenu, "GetCustomColors", QStringLiteral("&Get Custom Colors"),
                             QStringLiteral("Retrieve custom colors"));

  Navigation1 = MakeMenu("Navigation1", QStringLiteral("&Navigation"));
  Next1 = MakeItem(Navigation1, "Next1", QStringLiteral("&Next"), QStringLiteral("Next Sprite"),
                   QKeySequence(QStringLiteral("Ctrl+N")));
  Previous1 = MakeItem(Navigation1, "Previous1", QStringLiteral("&Previous"),
                       QStringLiteral("Previous Sprite"), QKeySequence(QStringLiteral("Ctrl+P")));
  First1 = MakeItem(Navigation1, "First1", QStringLiteral("&First"),
                    QStringLiteral("First Sprite"));
  Last1 = MakeItem(Navigation1, "Last1", QStringLiteral("&Last"), QStringLiteral("Last Sprite"));

  Help1 = MakeMenu("Help1", QStringLiteral("&Help"));
  HelpContents = MakeItem(Help1, "HelpContents", QStringLiteral("&Contents"), QString(),
                          QKeySequence(QStringLiteral("F1")));
  N3 = MakeSeparator(Help1, "N3");
  About1 = MakeItem(Help1, "About1", QStringLiteral("&About..."),
                    QStringLiteral("About Celwright"));

  connect(FileNew, &QAction::triggered, this, &TMainForm::FileNewClick);
  connect(OpenItem, &QAction::triggered, this, &TMainForm::OpenItemClick);
  connect(SaveItem, &QAction::triggered, this, &TMainForm::SaveItemClick);
  connect(FileSaveAs, &QAction::triggered, this, &TMainForm::FileSaveAsClick);
  connect(ExitItem, &QAction::triggered, this, &TMainForm::ExitItemClick);
  connect(SpriteStats, &QAction::triggered, this, &TMainForm::SpriteStatsClick);
  connect(BitmapImport, &QAction::triggered, this, &TMainForm::BitmapImportClick);
  connect(BitmapExport, &QAction::triggered, this, &TMainForm::BitmapExportClick);
  connect(ResizeSprite, &QAction::triggered, this, &TMainForm::ResizeSpriteClick);
  // The navigation items share their handlers with the speed panel's cel buttons, so a menu item
  // and its button always act alike.
  connect(Next1, &QAction::triggered, this, &TMainForm::NextBtnClick);
  connect(Previous1, &QAction::triggered, this, &TMainForm::PrevBtnClick);
  connect(First1, &QAction::triggered, this, &TMainForm::FirstBtnClick);
  connect(Last1, &QAction::triggered, this, &TMainForm::LastBtnClick);
  connect(BMPAVIImport, &QAction::triggered, this, &TMainForm::BMPAVIImportClick);
  connect(HelpContents, &QAction::triggered, this, &TMainForm::HelpContentsClick);
  connect(About1, &QAction::triggered, this, &TMainForm::About1Click);
}

// Buttons never take the focus, so a click leaves the keyboard focus where it was. The tooltip
// shows only the short part of the hint; the whole hint is stored in the property for eventFilter,
// which is installed on each button.
QToolButton* TMainForm::MakeButton(QWidget* parent, const char* name, int left, int top, int size,
                                   const QString& hint, TGlyph glyph) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setGeometry(left, top, size, size);
  button->setIcon(GlyphIcon(glyph, size - 9));
  button->setIconSize(QSize(size - 9, size - 9));
  button->setToolTip(ShortHint(hint));
  button->setProperty(kHintProperty, hint);
  button->installEventFilter(this);
  return button;
}

void TMainForm::CreateSpeedPanel() {
  SpeedPanel = MakePanel(FSurface, "SpeedPanel", kSpeedPanelHeight);
  SpeedPanel->installEventFilter(this);
  constexpr int top = 2;
  constexpr int s = kSpeedButtonSize;
  QWidget* p = SpeedPanel;
  // Buttons are 25 pixels apart, starting at x 5; the grooves make the small extra gaps between
  // groups.
  SpeedButton1 = MakeButton(p, "SpeedButton1", 5, top, s, QStringLiteral("New sprite|"),
                            TGlyph::New);
  OpenBtn = MakeButton(p, "OpenBtn", 30, top, s, QStringLiteral("Open Sprite|"), TGlyph::Open);
  SaveBtn = MakeButton(p, "SaveBtn", 55, top, s, QStringLiteral("Save Sprite|"), TGlyph::Save);
  SaveSprBtn = MakeButton(p, "SaveSprBtn", 80, top, s, QStringLiteral("Save Cel|"),
                          TGlyph::SaveCel);
  Bevel1 = MakeGroove(p, "Bevel1", 108);
  UndoBtn = MakeButton(p, "UndoBtn", 113, top, s, QStringLiteral("Undo|"), TGlyph::Undo);
  ClearBtn = MakeButton(p, "ClearBtn", 138, top, s, QStringLiteral("Clear Cel|"), TGlyph::Clear);
  CopyBtn = MakeButton(p, "CopyBtn", 163, top, s, QStringLiteral("Copy Cel|"), TGlyph::Copy);
  AddBtn = MakeButton(p, "AddBtn", 188, top, s, QStringLiteral("Add Cel|"), TGlyph::Add);
  DeleteBtn = MakeButton(p, "DeleteBtn", 213, top, s, QStringLiteral("Delete Cel|"),
                         TGlyph::Delete);
  InsertBtn = MakeButton(p, "InsertBtn", 238, top, s, QStringLiteral("Insert Cel|"),
                         TGlyph::Insert);
  Bevel2 = MakeGroove(p, "Bevel2", 266);
  HFlipBtn = MakeButton(p, "HFlipBtn", 270, top, s, QStringLiteral("Horizontal Flip|"),
                        TGlyph::TurnOver);
  VFlipBtn = MakeButton(p, "VFlipBtn", 295, top, s, QStringLiteral("Virtical Flip|"),
                        TGlyph::Mirror);
  Bevel3 = MakeGroove(p, "Bevel3", 321);
  MoveLeftBtn = MakeButton(p, "MoveLeftBtn", 324, top, s, QStringLiteral("Move Left|"),
                           TGlyph::MoveLeft);
  MoveRgtBtn = MakeButton(p, "MoveRgtBtn", 349, top, s, QStringLiteral("Move Right|"),
                          TGlyph::MoveRight);
  MoveUpBtn = MakeButton(p, "MoveUpBtn", 374, top, s, QStringLiteral("Move Up|"),
                         TGlyph::MoveUp);
  MoveDnBtn = MakeButton(p, "MoveDnBtn", 399, top, s, QStringLiteral("Move Down|"),
                         TGlyph::MoveDown);
  Bevel4 = MakeGroove(p, "Bevel4", 429);
  NextBtn = MakeButton(p, "NextBtn", 434, top, s, QStringLiteral("Next Cel|"), TGlyph::Next);
  PrevBtn = MakeButton(p, "PrevBtn", 459, top, s, QStringLiteral("Previous Cel|"),
                       TGlyph::Previous);
  FirstBtn = MakeButton(p, "FirstBtn", 484, top, s, QStringLiteral("First Cel|"), TGlyph::First);
  LastBtn = MakeButton(p, "LastBtn", 509, top, s, QStringLiteral("Last Cel|"), TGlyph::Last);
  AnimBtn = MakeButton(p, "AnimBtn", 542, top, s, QStringLiteral("Animate|"), TGlyph::Animate);
  // The left edge given here is replaced at once by AlignControls, which keeps the button at the
  // panel's right end.
  ExitBtn = MakeButton(p, "ExitBtn", 0, top, s, QStringLiteral("Exit|"), TGlyph::Exit);

  // Undo, the flips, the moves and Animate are not connected here; the Connect calls made by the
  // constructor give them their handlers.
  connect(SpeedButton1, &QToolButton::clicked, this, &TMainForm::FileNewClick);
  connect(OpenBtn, &QToolButton::clicked, this, &TMainForm::OpenItemClick);
  connect(SaveBtn, &QToolButton::clicked, this, &TMainForm::SaveItemClick);
  connect(SaveSprBtn, &QToolButton::clicked, this, &TMainForm::SaveSprBtnClick);
  connect(ClearBtn, &QToolButton::clicked, this, &TMainForm::ClearBtnClick);
  connect(AddBtn, &QToolButton::clicked, this, &TMainForm::AddBtnClick);
  connect(DeleteBtn, &QToolButton::clicked, this, &TMainForm::DeleteBtnClick);
  connect(InsertBtn, &QToolButton::clicked, this, &TMainForm::InsertBtnClick);
  connect(NextBtn, &QToolButton::clicked, this, &TMainForm::NextBtnClick);
  connect(PrevBtn, &QToolButton::clicked, this, &TMainForm::PrevBtnClick);
  connect(FirstBtn, &QToolButton::clicked, this, &TMainForm::FirstBtnClick);
  connect(LastBtn, &QToolButton::clicked, this, &TMainForm::LastBtnClick);
  connect(ExitBtn, &QToolButton::clicked, this, &TMainForm::ExitItemClick);
}

void TMainForm::CreateDrawPanel() {
  DrawPanel = MakePanel(FSurface, "DrawPanel", kDrawPanelHeight);
  DrawPanel->installEventFilter(this);
  constexpr int top = (kDrawPanelHeight - kToolButtonSize) / 2;
  constexpr int s = kToolButtonSize;
  QWidget* p = DrawPanel;
  DrawBtn = MakeButton(p, "DrawBtn", 4, top, s, QStringLiteral("Draw|"), TGlyph::Draw);
  FillBtn = MakeButton(p, "FillBtn", 33, top, s, QStringLiteral("Fill|"), TGlyph::Fill);
  ColorBtn = MakeButton(p, "ColorBtn", 62, top, s, QStringLiteral("Capture Color|"),
                        TGlyph::Capture);
  XchgBtn = MakeButton(p, "XchgBtn", 91, top, s, QStringLiteral("Exchange Color|"),
                       TGlyph::Exchange);
  // One radio group: pressing a tool releases the others. None is pressed at start.
  auto* tools = new QButtonGroup(this);
  tools->setObjectName(QStringLiteral("ToolGroup"));
  // In a QButtonGroup, checkable buttons are exclusive by default, which is what makes the group a
  // radio group.
  for (QToolButton* tool : {DrawBtn, FillBtn, ColorBtn, XchgBtn}) {
    tool->setCheckable(true);
    tools->addButton(tool);
  }
  CopyLeftBtn = MakeButton(p, "CopyLeftBtn", 130, top, s, QStringLiteral("Copy Prev Cell|"),
                           TGlyph::CopyPrev);
  CopyRgtBtn = MakeButton(p, "CopyRgtBtn", 159, top, s, QStringLiteral("Copy Next Cell|"),
                          TGlyph::CopyNext);
  connect(CopyLeftBtn, &QToolButton::clicked, this, &TMainForm::CopyLeftBtnClick);
  connect(CopyRgtBtn, &QToolButton::clicked, this, &TMainForm::CopyRgtBtnClick);

  // Each colour panel is 25 pixels square, 8 pixels down the draw panel.
  const auto colourPanel = [p](const char* name, int left, const QColor& colour) {
    auto* panel = new TColourPanel(colour, p);
    panel->setObjectName(QLatin1String(name));
    panel->setGeometry(left, (kDrawPanelHeight - kColourPanelSize) / 2, kColourPanelSize,
                       kColourPanelSize);
    return panel;
  };
  // The panels have fixed positions: FG covers x 568 to 592 and BG covers x 596 to 620, which fits
  // within the initial 640-pixel width.
  FGPanel = colourPanel("FGPanel", 568, Qt::white);
  BGPanel = colourPanel("BGPanel", 596, Qt::black);
}

// The panels span the surface's full width. With a 640-pixel surface the exit button moves to 640
// - 25 - 6 = 609.
void TMainForm::AlignControls() {
  const int width = FSurface->width();
  SpeedPanel->setGeometry(0, 0, width, kSpeedPanelHeight);
  DrawPanel->setGeometry(0, kSpeedPanelHeight, width, kDrawPanelHeight);
  // The exit button keeps its place at the right end of the panel.
  ExitBtn->move(width - kSpeedButtonSize - 6, ExitBtn->y());
  // The status bar's top edge moves with the surface height, so it always fills the bottom
  // TStatusBar::kHeight pixels.
  StatusBar->setGeometry(0, FSurface->height() - TStatusBar::kHeight, width, TStatusBar::kHeight);
}

int TMainForm::ClientWidth() const { return FSurface->width(); }
int TMainForm::ClientHeight() const { return FSurface->height(); }

// Each editing control follows FSpriteLoaded. Controls not listed here, such as New, Open, Exit,
// Help and Animation Speed, keep whatever enabled state they already had.
void TMainForm::UpdateControls() {
  const bool loaded = FSpriteLoaded;
  for (QWidget* control : std::initializer_list<QWidget*>{
           SaveBtn, ClearBtn, CopyBtn, AddBtn, DeleteBtn, InsertBtn, HFlipBtn, VFlipBtn,
           MoveLeftBtn, MoveRgtBtn, MoveUpBtn, MoveDnBtn, NextBtn, PrevBtn, FirstBtn, LastBtn,
           DrawBtn, FillBtn, ColorBtn, AnimBtn, FGPanel, BGPanel, CopyLeftBtn, CopyRgtBtn,
           SaveSprBtn, UndoBtn, XchgBtn}) {
    control->setEnabled(loaded);
  }
  for (QAction* item : {SaveItem, SpriteStats, Undo, ResizeSprite, FileSaveAs, BitmapImport,
                        BitmapExport, BMPAVIImport, LoadPalette, Navigation1->menuAction(), Next1,
                        Previous1, First1, Last1}) {
    item->setEnabled(loaded);
  }
  // Custom colour sets hold direct colours, which an 8-bit sprite does not have.
  const bool directColours = loaded && FSprite && FSprite->FDepth != 8;
  SaveCustomColors->setEnabled(directColours);
  GetCustomColors->setEnabled(directColours);
}

// Hints always go to the status bar's first panel.
void TMainForm::ShowHint(const QString& hint) { StatusBar->SetPanelText(0, hint); }

bool TMainForm::event(QEvent* event) {
  // A highlighted menu item sends its hint as a status tip.
  if (event->type() == QEvent::StatusTip) {
    ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
    // Returning true consumes the event, so QMainWindow does not also handle the status tip
    // itself.
    return true;
  }
  // A release that never comes: a modal box shown in mid-stroke, or the window losing the
  // pointer to another one, ends the stroke there. (Handled here rather than by a filter, which
  // would still see the deactivation the base destructor sends after this window is gone.)
  if (event->type() == QEvent::WindowBlocked || event->type() == QEvent::WindowDeactivate)
    EndStroke();
  return QMainWindow::event(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // Pointing at a control makes its hint the application's current hint: the part after the
  // bar, which is empty for the buttons, so the hint line is cleared while the tooltip shows.
  if (event->type() == QEvent::Enter) {
    ShowHint(LongHint(watched->property(kHintProperty).toString()));
  }
  // The filter only watches for Enter; every event still goes on to its target unchanged.
  return QMainWindow::eventFilter(watched, event);
}

// close() sends a close event, so the window's own close handling still decides whether it really
// closes.
void TMainForm::ExitItemClick() { close(); }
