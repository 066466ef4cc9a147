// The main window as a user meets it: which commands work at start and with a sprite open, the
// hint line, closing, the geometry of the edit view and what the window surface shows.

#include <QGroupBox>

#include "EditorTestSupport.h"

#include "editor/Drawing.h"
#include "editor/StatusBar.h"
#include "editor/WindowSurface.h"

#include <QAction>
#include <QEnterEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// Looks up a widget of the window by its object name. It returns null when no child has that name,
// so every name in the lists below must be one the window really gives a widget.
QWidget* Control(TMainForm& form, const char* name) {
  return form.findChild<QWidget*>(QLatin1String(name));
}

// Finds a menu item the same way, by the object name of its QAction.
QAction* Item(TMainForm& form, const char* name) {
  return form.findChild<QAction*>(QLatin1String(name));
}

// Widgets that need a sprite: disabled while none is open, enabled once one is.
const char* const kSpriteCommands[] = {
    "SaveBtn",   "ClearBtn",   "CopyBtn",    "AddBtn",      "DeleteBtn",   "InsertBtn",
    "HFlipBtn",  "VFlipBtn",   "MoveLeftBtn", "MoveRgtBtn", "MoveUpBtn",   "MoveDnBtn",
    "FirstBtn",  "LastBtn",    "DrawBtn",    "FillBtn",     "ColorBtn",    "AnimBtn",
    "FGPanel",   "BGPanel",    "SaveSprBtn", "UndoBtn",     "XchgBtn"};
// Menu items that follow the same rule as the buttons above.
const char* const kSpriteItems[] = {"SaveItem",     "SpriteStats",  "Undo",
                                    "ResizeSprite", "FileSaveAs",   "BitmapImport",
                                    "BitmapExport", "BMPAVIImport", "LoadPalette",
                                    "Next1",        "Previous1",    "First1",
                                    "Last1"};
// Buttons that work with no sprite open.
const char* const kAlwaysButtons[] = {"SpeedButton1", "OpenBtn", "ExitBtn"};
// Menu items that work with no sprite open.
const char* const kAlwaysItems[] = {"FileNew", "OpenItem", "ExitItem", "AnimationSpeed",
                                    "HelpContents", "About1"};

}  // namespace

// Each slot that needs the window builds its own TEditorHarness, so it starts with a fresh window,
// temporary folder and prompt script. QtTest runs each slot ending in _data first and calls its
// partner once per row.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void startsWithOnlyTheFileCommands();
  void customColoursNeedDirectColours_data();
  void customColoursNeedDirectColours();
  void everyButtonHasItsHintAndGlyph();
  void buttonHintShowsAsTooltipAndClearsTheHintLine();
  void highlightedMenuItemShowsItsHint();
  void closingWithAChangedCelAsksBothQuestions();
  void closingAfterNoToTheCelWritesNothing();
  void closingWithNoSpriteAsksNothing();
  void closingStaysOpenWhenTheSaveFails();
  void smallSpriteFitsTheViewWithoutScrolling();
  void wideSpriteScrollsByZoomPixels();
  void pointInRectRewritesOnlyPointsInside_data();
  void pointInRectRewritesOnlyPointsInside();
  void surfaceShowsCelPixelsInsideTheGrid_data();
  void surfaceShowsCelPixelsInsideTheGrid();
  void paletteStripShowsEachEntryAsASquare();
  void narrowSpriteShowsTheBufferPadding();
  void resizeFollowsTheWindowAndRestoresTheCel();
  void shrinkingBelowTheMinimumSnapsBack();
};

// Checks the window's state before any sprite is open, then the editing commands after a New.
void MainWindowTest::startsWithOnlyTheFileCommands() {
  TEditorHarness h;
  TMainForm& form = *h.Form;
  for (const char* name : kSpriteCommands) QVERIFY2(!Control(form, name)->isEnabled(), name);
  // The cel-navigation and copy buttons are checked only at start; once a sprite is open their
  // state is not checked here.
  for (const char* name : {"NextBtn", "PrevBtn", "CopyLeftBtn", "CopyRgtBtn"})
    QVERIFY2(!Control(form, name)->isEnabled(), name);
  for (const char* name : kSpriteItems) QVERIFY2(!Item(form, name)->isEnabled(), name);
  // The Navigation menu is switched as a whole through its menu action.
  QVERIFY(!form.Navigation1->menuAction()->isEnabled());
  QVERIFY(!form.SaveCustomColors->isEnabled());
  QVERIFY(!form.GetCustomColors->isEnabled());
  for (const char* name : kAlwaysButtons) QVERIFY2(Control(form, name)->isEnabled(), name);
  for (const char* name : kAlwaysItems) QVERIFY2(Item(form, name)->isEnabled(), name);
  QVERIFY(!form.VScroll->isEnabled());
  QVERIFY(!form.HScroll->isEnabled());
  QCOMPARE(form.windowTitle(), QStringLiteral("Quillmoor Celwright"));
  // 640 x 480 is the opening size; shrinkingBelowTheMinimumSnapsBack shows it is also the smallest
  // size.
  QCOMPARE(form.size(), QSize(640, 480));
  const QPoint offCentre = form.geometry().center() - form.screen()->availableGeometry().center();
  // Centred as placed; a window frame may move the client area by its border width.
  QVERIFY(offCentre.manhattanLength() <= 8);
  QCOMPARE(form.font().family(), QStringLiteral("Liberation Sans"));
  QCOMPARE(form.font().pixelSize(), 13);
  // The timer is idle at start, with a 100 ms period.
  QVERIFY(!form.Timer1->isActive());
  QCOMPARE(form.Timer1->interval(), 100);

  // With a sprite open every editing command works.
  h.New(h.PathOf(QStringLiteral("a.spr")), QStringLiteral("20"), QStringLiteral("20"));
  // New feeds the file name and a filled New dialog to the prompts, keeping the preselected depth.
  QVERIFY(form.FSpriteLoaded);
  for (const char* name : kSpriteCommands) QVERIFY2(Control(form, name)->isEnabled(), name);
  for (const char* name : kSpriteItems) QVERIFY2(Item(form, name)->isEnabled(), name);
  QVERIFY(form.Navigation1->menuAction()->isEnabled());
}

// A depth item index i gives 8 * (i + 1) bits: 0 gives 8, 3 gives 32. Only the 8-bit row expects
// the custom colour items off.
void MainWindowTest::customColoursNeedDirectColours_data() {
  QTest::addColumn<int>("depthIndex");
  QTest::addColumn<bool>("enabled");
  QTest::newRow("8 bits") << 0 << false;
  QTest::newRow("16 bits") << 1 << true;
  QTest::newRow("24 bits") << 2 << true;
  QTest::newRow("32 bits") << 3 << true;
}

void MainWindowTest::customColoursNeedDirectColours() {
  QFETCH(int, depthIndex);
  QFETCH(bool, enabled);
  TEditorHarness h;
  h.New(h.PathOf(QStringLiteral("a.spr")), QStringLiteral("20"), QStringLiteral("20"),
        depthIndex);
  // Confirms the item index picked the expected depth before the menu items are judged.
  QCOMPARE(h.Form->FSprite->FDepth, 8 * (depthIndex + 1));
  QCOMPARE(h.Form->SaveCustomColors->isEnabled(), enabled);
  QCOMPARE(h.Form->GetCustomColors->isEnabled(), enabled);
}

// For each tool button, checks its tooltip, its position and size, and that its glyph draws
// something.
void MainWindowTest::everyButtonHasItsHintAndGlyph() {
  struct TButton {
    const char* Name;
    int Left;
    int Size;
    const char* Tooltip;
  };
  // Size 25 rows are in the top button panel, size 30 rows in the drawing panel below it. Left is
  // the x within the panel.
  const TButton buttons[] = {
      {"SpeedButton1", 5, 25, "New sprite"},   {"OpenBtn", 30, 25, "Open Sprite"},
      {"SaveBtn", 55, 25, "Save Sprite"},      {"SaveSprBtn", 80, 25, "Save Cel"},
      {"UndoBtn", 113, 25, "Undo"},            {"ClearBtn", 138, 25, "Clear Cel"},
      {"CopyBtn", 163, 25, "Copy Cel"},        {"AddBtn", 188, 25, "Add Cel"},
      {"DeleteBtn", 213, 25, "Delete Cel"},    {"InsertBtn", 238, 25, "Insert Cel"},
      {"HFlipBtn", 270, 25, "Horizontal Flip"}, {"VFlipBtn", 295, 25, "Virtical Flip"},
      {"MoveLeftBtn", 324, 25, "Move Left"},   {"MoveRgtBtn", 349, 25, "Move Right"},
      {"MoveUpBtn", 374, 25, "Move Up"},       {"MoveDnBtn", 399, 25, "Move Down"},
      {"NextBtn", 434, 25, "Next Cel"},        {"PrevBtn", 459, 25, "Previous Cel"},
      {"FirstBtn", 484, 25, "First Cel"},      {"LastBtn", 509, 25, "Last Cel"},
      {"AnimBtn", 542, 25, "Animate"},         {"DrawBtn", 4, 30, "Draw"},
      {"FillBtn", 33, 30, "Fill"},             {"ColorBtn", 62, 30, "Capture Color"},
      {"XchgBtn", 91, 30, "Exchange Color"},   {"CopyLeftBtn", 130, 30, "Copy Prev Cell"},
      {"CopyRgtBtn", 159, 30, "Copy Next Cell"},
  };
  TEditorHarness h;
  for (const TButton& b : buttons) {
    auto* button = h.Form->findChild<QToolButton*>(QLatin1String(b.Name));
    QVERIFY2(button != nullptr, b.Name);
    QCOMPARE(button->toolTip(), QLatin1String(b.Tooltip));
    // The expected rectangle takes y from the button itself, so only x, width and height are
    // checked.
    QCOMPARE(button->geometry(), QRect(b.Left, button->y(), b.Size, b.Size));
    QVERIFY2(!button->icon().isNull(), b.Name);
    // The glyph really draws something.
    const QImage glyph = button->icon().pixmap(16, 16).toImage();
    bool drawn = false;
    for (int y = 0; y < glyph.height() && !drawn; ++y)
      for (int x = 0; x < glyph.width() && !drawn; ++x) drawn = qAlpha(glyph.pixel(x, y)) != 0;
    QVERIFY2(drawn, b.Name);
  }
  // The exit button keeps to the right end of its panel.
  QCOMPARE(h.Form->ExitBtn->geometry().right() + 7, h.Form->SpeedPanel->width());
  // The foreground and background colour panels sit at fixed x positions.
  QCOMPARE(h.Form->FGPanel->geometry().left(), 568);
  QCOMPARE(h.Form->BGPanel->geometry().left(), 596);
}

// A synthetic enter event on the Open button must leave its tooltip in place and empty the hint
// panel.
void MainWindowTest::buttonHintShowsAsTooltipAndClearsTheHintLine() {
  TEditorHarness h;
  TMainForm& form = *h.Form;
  form.StatusBar->SetPanelText(0, QStringLiteral("old hint"));
  // The local, scene and global positions are all (5, 5), inside the button.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(form.OpenBtn, &enter);
  QCOMPARE(form.OpenBtn->toolTip(), QStringLiteral("Open Sprite"));
  QCOMPARE(form.StatusBar->PanelText(0), QString());
}

// Making the File menu's action active opens the menu. QTRY_VERIFY waits for it to show before
// items are highlighted.
void MainWindowTest::highlightedMenuItemShowsItsHint() {
  TEditorHarness h;
  TMainForm& form = *h.Form;
  form.menuBar()->setActiveAction(form.FileMenu->menuAction());
  QTRY_VERIFY(form.FileMenu->isVisible());
  form.FileMenu->setActiveAction(form.OpenItem);
  QCOMPARE(form.StatusBar->PanelText(0), QStringLiteral("Load a sprite from the disk"));
  form.FileMenu->setActiveAction(form.ExitItem);
  QCOMPARE(form.StatusBar->PanelText(0), QStringLiteral("Exit Celwright"));
  // The menu is hidden so it does not stay open while the harness is destroyed.
  form.FileMenu->hide();
}

// A one-pixel edit of the kind a drawing tool makes: edit buffer, work copy, changed flag.
static void EditOnePixel(TMainForm& form) {
  // Opening the cel picture first makes the raster calls below draw into the edit buffer.
  form.FCelPic->Open();
  ras_set_color(9);
  ras_point(3, 4);
  // GrabWorkCel copies the buffer into the work copy. The flag then marks the cel as changed but
  // not stored.
  form.GrabWorkCel();
  form.FCelChanged = true;
}

// The first Yes stores the cel, the second saves the sprite list. Reloading the file then shows
// the drawn pixel.
void MainWindowTest::closingWithAChangedCelAsksBothQuestions() {
  TEditorHarness h;
  const QString path = h.PathOf(QStringLiteral("hero.spr"));
  WriteSpriteFile(path, 8, 8, 8, {TCelBlock(64, 0)});
  h.Open(path);
  EditOnePixel(*h.Form);
  h.Prompts.Answers = {TMessageButton::Yes, TMessageButton::Yes};
  h.Form->close();
  QCOMPARE(h.Prompts.AskedTexts(), QStringList({kCelChanged, kSpriteList}));
  QVERIFY(!h.Form->FSpriteLoaded);
  // The stored edit reached the file.
  TSpriteUnit sprite(1, 1, 8);
  TSpritePalette palette{};
  bool hasPalette = false;
  QVERIFY(LoadSpriteFile(sprite, path.toStdString(), palette, hasPalette).Ok);
  TCelBlock expected(64, 0);
  // Rows are kept bottom first, so pixel (3, 4) of the 8 x 8 cel is byte (8 - 1 - 4) * 8 + 3 = 27.
  SetCelPixel(expected, 8, 8, 8, 3, 4, 9);
  QCOMPARE(TCelBlock(sprite.GetCel(0), sprite.GetCel(0) + 64), expected);
}

// Answering No to the cel question ends the close without asking about the sprite list or touching
// the disk.
void MainWindowTest::closingAfterNoToTheCelWritesNothing() {
  TEditorHarness h;
  const QString path = h.PathOf(QStringLiteral("hero.spr"));
  WriteSpriteFile(path, 8, 8, 8, {TCelBlock(64, 0)});
  const QByteArray before = FileBytes(path);
  h.Open(path);
  EditOnePixel(*h.Form);
  h.Prompts.Answers = {TMessageButton::No};
  // Exit is taken through the menu item, not through close() as in the test above.
  h.Form->ExitItem->trigger();
  QVERIFY(!h.Form->isVisible());
  QCOMPARE(h.Prompts.AskedTexts(), QStringList({kCelChanged}));
  // Zero unanswered means the one scripted answer was the only one the window needed.
  QCOMPARE(h.Prompts.Unanswered, 0);
  QCOMPARE(FileBytes(path), before);
  // Only the original file remains in the folder, so no other file was created either.
  QCOMPARE(QDir(h.Dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("hero.spr")}));
}

// A save asked for at close that cannot be written would lose the sprite: the window stays open
// with the sprite and its changes, and closes once the user declines the save.
void MainWindowTest::closingStaysOpenWhenTheSaveFails() {
  TEditorHarness h;
  const QString path = h.PathOf(QStringLiteral("sub/hero.spr"));
  QVERIFY(QDir().mkpath(h.PathOf(QStringLiteral("sub"))));
  WriteSpriteFile(path, 8, 8, 8, {TCelBlock(64, 0)});
  h.Open(path);
  EditOnePixel(*h.Form);
  // Removing the folder after the sprite is open makes the later save fail.
  QVERIFY(QDir(h.PathOf(QStringLiteral("sub"))).removeRecursively());
  h.Prompts.Answers = {TMessageButton::Yes, TMessageButton::Yes};
  h.Form->close();
  // Three prompts: the cel question, the sprite-list question, and then the error about the failed
  // save.
  QCOMPARE(h.Prompts.Asked.size(), std::size_t{3});
  QCOMPARE(h.Prompts.Asked.back().Kind, TMessageKind::Error);
  QVERIFY(h.Form->isVisible());
  QVERIFY(h.Form->FSpriteLoaded);
  QVERIFY(h.Form->FSpriteChanged);

  // The record is cleared so the second close's questions are counted alone.
  h.Prompts.ClearRecord();
  h.Prompts.Answers = {TMessageButton::No};
  h.Form->close();
  // The cel was stored by the first Yes, so only the sprite-list question comes back.
  QCOMPARE(h.Prompts.AskedTexts(), QStringList({kSpriteList}));
  QVERIFY(!h.Form->isVisible());
}

void MainWindowTest::closingWithNoSpriteAsksNothing() {
  TEditorHarness h;
  h.Form->ExitBtn->click();
  QVERIFY(!h.Form->isVisible());
  QVERIFY(h.Prompts.Asked.empty());
  // After closing with no sprite, no raster buffer is left active.
  QCOMPARE(ras_get_active_buffer(), -1);
}

void MainWindowTest::smallSpriteFitsTheViewWithoutScrolling() {
  TEditorHarness h;
  TMainForm& form = *h.Form;
  h.New(h.PathOf(QStringLiteral("a.spr")), QStringLiteral("20"), QStringLiteral("20"));
  // Setting the view size directly and laying out again keeps the numbers independent of the
  // window size.
  form.FViewCols = 41;
  form.FViewRows = 40;
  form.LayoutZoomView();
  QVERIFY(!form.HScroll->isEnabled());
  QVERIFY(!form.VScroll->isEnabled());
  // 20 cel pixels at 8 zoom pixels each fill 160 columns: 17 + 159 = 176 and 74 + 159 = 233.
  QCOMPARE(form.FZoomRect, (TRect{17, 74, 176, 233}));
  QCOMPARE(form.FZoomPic->FView, (TRect{0, 0, 159, 159}));
}

void MainWindowTest::wideSpriteScrollsByZoomPixels() {
  TEditorHarness h;
  TMainForm& form = *h.Form;
  const QString path = h.PathOf(QStringLiteral("wide.spr"));
  // Cel column 0 has colour 40, column 59 colour 41, column 99 colour 42; the rest 0.
  TCelBlock cel(100 * 30, 0);
  for (int y = 0; y < 30; ++y) {
    SetCelPixel(cel, 100, 30, 8, 0, y, 40);
    SetCelPixel(cel, 100, 30, 8, 59, y, 41);
    SetCelPixel(cel, 100, 30, 8, 99, y, 42);
  }
  WriteSpriteFile(path, 100, 30, 8, {cel});
  h.Open(path);
  form.FViewCols = 41;
  form.FViewRows = 40;
  form.LayoutZoomView();
  form.ShowWorkCel();
  QVERIFY(form.HScroll->isEnabled());
  QVERIFY(!form.VScroll->isEnabled());
  // The sprite is 100 * 8 = 800 zoom pixels wide and the view 41 * 8 = 328, so the scroll range
  // ends at 800 - 328 = 472. The 240 zoom pixels of height fit in 40 * 8 = 320, so the vertical
  // bar stays off.
  QCOMPARE(form.HScroll->maximum(), 472);
  // One step moves a single cel pixel (8 zoom pixels); a page moves 40.
  QCOMPARE(form.HScroll->singleStep(), 8);
  QCOMPARE(form.HScroll->pageStep(), 40);

  const int left = form.FZoomRect.Left;
  const int top = form.FZoomRect.Top;
  form.HScroll->setValue(472);
  // 472 + 328 - 1 = 799, the sprite's last zoom column, while the 240 zoom rows end at 239.
  QCOMPARE(form.FZoomPic->FView, (TRect{472, 0, 799, 239}));
  // Zoom column 472 is a grid line; cel column 59's square follows it, cel 99's ends the view.
  QVERIFY(SurfaceArea(form, left, top + 1, left, top + 7, qRgb(255, 255, 255)));
  // 472 / 8 = 59, so column 472 is cel 59's grid line and its square fills surface columns left +
  // 1 to left + 7.
  QVERIFY(SurfaceArea(form, left + 1, top + 1, left + 7, top + 7, PaletteColour(41)));
  // Cel 99 starts at zoom 792, and its square at 793 to 799 sits 321 to 327 columns into the view.
  QVERIFY(SurfaceArea(form, left + 321, top + 1, left + 327, top + 7, PaletteColour(42)));

  form.HScroll->setValue(0);
  QCOMPARE(form.FZoomPic->FView, (TRect{0, 0, 327, 239}));
  QVERIFY(SurfaceArea(form, left + 1, top + 1, left + 7, top + 7, PaletteColour(40)));
}

// Each row gives a point and the rectangle-relative point and cel pixel expected back. Outside
// points keep their coordinates, and their cel pair is unused.
void MainWindowTest::pointInRectRewritesOnlyPointsInside_data() {
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("y");
  QTest::addColumn<bool>("inside");
  QTest::addColumn<int>("resultX");
  QTest::addColumn<int>("resultY");
  QTest::addColumn<int>("celX");
  QTest::addColumn<int>("celY");
  // The magnified view of a 20 x 20 sprite at (17, 74, 176, 233), its view at the origin. A point
  // on a grid line belongs to the cel right of it or below it.
  QTest::newRow("in a cel") << 30 << 82 << true << 13 << 8 << 1 << 1;
  // 25 - 17 = 8 lies on a grid line, and 8 / 8 = 1 puts it in the cel to its right.
  QTest::newRow("on a grid column") << 25 << 82 << true << 8 << 8 << 1 << 1;
  QTest::newRow("top-left corner") << 17 << 74 << true << 0 << 0 << 0 << 0;
  // 176 - 17 = 159 and 159 / 8 = 19, the last cel pixel of a 20-pixel sprite.
  QTest::newRow("bottom-right corner") << 176 << 233 << true << 159 << 159 << 19 << 19;
  QTest::newRow("left of it") << 16 << 100 << false << 16 << 100 << -1 << -1;
  QTest::newRow("below it") << 100 << 234 << false << 100 << 234 << -1 << -1;
}

void MainWindowTest::pointInRectRewritesOnlyPointsInside() {
  QFETCH(int, x);
  QFETCH(int, y);
  QFETCH(bool, inside);
  QFETCH(int, resultX);
  QFETCH(int, resultY);
  QFETCH(int, celX);
  QFETCH(int, celY);
  TPoint point{x, y};
  // PointInRect reports whether the point lies in the inclusive rectangle and, only when it does,
  // rewrites it relative to the rectangle's top left.
  QCOMPARE(PointInRect(point, TRect{17, 74, 176, 233}), inside);
  QCOMPARE(point, (TPoint{resultX, resultY}));
  // Dividing by 8, the zoom factor, turns a view point into its cel pixel.
  if (inside) QCOMPARE((TPoint{point.X / 8, point.Y / 8}), (TPoint{celX, celY}));
}

void MainWindowTest::surfaceShowsCelPixelsInsideTheGrid_data() {
  QTest::addColumn<int>("depthIndex");
  QTest::addColumn<uint>("value");
  QTest::addColumn<uint>("expected");
  // 8 bits: palette entry 26 is black, 29 white in the default palette; a mid grey is entry 28.
  QTest::newRow("8 bits") << 0 << 28u << qRgb(170, 170, 170);
  // 0x07E0 sets every green bit of 5-6-5 and nothing else; the surface shows it as full green.
  QTest::newRow("16 bits") << 1 << 0x07E0u << qRgb(0, 255, 0);
  // 24 and 32 bits: the block bytes are blue, green, red.
  QTest::newRow("24 bits") << 2 << 0x3080C0u << qRgb(0x30, 0x80, 0xC0);
  QTest::newRow("32 bits") << 3 << 0x102030u << qRgb(0x10, 0x20, 0x30);
}

void MainWindowTest::surfaceShowsCelPixelsInsideTheGrid() {
  QFETCH(int, depthIndex);
  QFETCH(uint, value);
  QFETCH(uint, expected);
  TEditorHarness h;
  TMainForm& form = *h.Form;
  h.New(h.PathOf(QStringLiteral("a.spr")), QStringLiteral("20"), QStringLiteral("20"),
        depthIndex);
  // Put cel pixel (2, 1) into the work copy and show it as the window does after a resize.
  SetCelPixel(form.FWorkCel, 20, 20, form.FSprite->FDepth, 2, 1, value);
  form.ShowWorkCel();

  const int left = form.FZoomRect.Left;
  const int top = form.FZoomRect.Top;
  const QRgb white = qRgb(255, 255, 255);
  // Grid lines on every multiple of 8, across the whole view.
  for (int i = 0; i < 160; i += 8) {
    QVERIFY(SurfaceArea(form, left + i, top, left + i, top + 159, white));
    QVERIFY(SurfaceArea(form, left, top + i, left + 159, top + i, white));
  }
  // Cel pixel (2, 1): the 7 x 7 square inside its cell, nothing more.
  QVERIFY(SurfaceArea(form, left + 17, top + 9, left + 23, top + 15, expected));
  // The neighbours to the right (3, 1) and below (2, 2) must stay black, the colour of a new cel.
  QVERIFY(SurfaceArea(form, left + 25, top + 9, left + 31, top + 15, qRgb(0, 0, 0)));
  QVERIFY(SurfaceArea(form, left + 17, top + 17, left + 23, top + 23, qRgb(0, 0, 0)));
  // The true-size picture shows the same pixel.
  QCOMPARE(SurfacePixel(form, form.FCelRect.Left + 2, form.FCelRect.Top + 1), expected);
  QCOMPARE(SurfacePixel(form, form.FCelRect.Left + 3, form.FCelRect.Top + 1), qRgb(0, 0, 0));
}

void MainWindowTest::paletteStripShowsEachEntryAsASquare() {
  TEditorHarness h;
  TMainForm& form = *h.Form;
  const QString path = h.PathOf(QStringLiteral("pal.spr"));
  WriteSpriteFile(path, 20, 20, 8, {TCelBlock(400, 0)});
  h.Open(path);
  QVERIFY(form.FPaletteShown);
  const TRect& strip = form.FPaletteRect;
  // The strip is 256 x 64 pixels: 32 squares of 8 x 8 per row, 8 rows, one per palette entry.
  QCOMPARE(strip.Right - strip.Left, 255);
  QCOMPARE(strip.Bottom - strip.Top, 63);
  // Entry 37 lies in row 37 / 32 = 1 and column 5, so its square covers x 40 to 47 and y 8 to 15.
  QVERIFY(SurfaceArea(form, strip.Left + 40, strip.Top + 8, strip.Left + 47, strip.Top + 15,
                      PaletteColour(37)));
  // The neighbours must differ from entry 37, or the edge checks below would prove nothing.
  QVERIFY(PaletteColour(36) != PaletteColour(37) && PaletteColour(38) != PaletteColour(37));
  QCOMPARE(SurfacePixel(form, strip.Left + 39, strip.Top + 8), PaletteColour(36));
  QCOMPARE(SurfacePixel(form, strip.Left + 48, strip.Top + 8), PaletteColour(38));
  // The square below entry 37 is one row of 32 further on: entry 69.
  QCOMPARE(SurfacePixel(form, strip.Left + 40, strip.Top + 16), PaletteColour(69));
  QCOMPARE(SurfacePixel(form, strip.Right, strip.Bottom), PaletteColour(255));
}

void MainWindowTest::narrowSpriteShowsTheBufferPadding() {
  TEditorHarness h;
  TMainForm& form = *h.Form;
  const QString path = h.PathOf(QStringLiteral("narrow.spr"));
  // Every byte 0xFF makes every pixel of the 24-bit cel white.
  WriteSpriteFile(path, 10, 8, 24, {TCelBlock(10 * 8 * 3, 0xFF)});
  h.Open(path);
  form.RepaintWindow();
  const TRect& cel = form.FCelRect;
  QCOMPARE(cel.Right - cel.Left, 9);
  QVERIFY(SurfaceArea(form, cel.Left, cel.Top, cel.Right, cel.Bottom, qRgb(255, 255, 255)));
  // The edit buffer is 12 pixels wide: its two padding columns show, cleared to colour 0.
  QVERIFY(SurfaceArea(form, cel.Right + 1, cel.Top, cel.Right + 2, cel.Bottom, qRgb(0, 0, 0)));
  // Past the padding the surface is no longer black.
  QVERIFY(SurfacePixel(form, cel.Right + 3, cel.Top) != qRgb(0, 0, 0));
}

void MainWindowTest::resizeFollowsTheWindowAndRestoresTheCel() {
  TEditorHarness h;
  TMainForm& form = *h.Form;
  const QString path = h.PathOf(QStringLiteral("a.spr"));
  TCelBlock cel(20 * 20 * 2, 0);
  SetCelPixel(cel, 20, 20, 16, 5, 6, 0xF800);
  WriteSpriteFile(path, 20, 20, 16, {cel});
  h.Open(path);

  // 801 wide gives (client width - 300) / 8 = 62 view columns.
  form.resize(801, 620);
  QTRY_COMPARE(form.width(), 801);
  QCOMPARE(form.FViewCols, (form.ClientWidth() - 300) / 8);
  QCOMPARE(form.FViewCols, 62);
  QCOMPARE(form.FViewRows, (form.ClientHeight() - 30 - 41 - 19 - 16 - 8) / 8);
  QCOMPARE(form.VScroll->height(), 8 * form.FViewRows);
  QCOMPARE(form.HScroll->y(), 74 + 8 * form.FViewRows + 2);
  // 8 * 62 - 2 = 494, the width also used in the cel centre formula below.
  QCOMPARE(form.HScroll->width(), 8 * 62 - 2);
  QCOMPARE(form.FCelCenterX, 16 + 494 + ((form.ClientWidth() - 494 - 16) >> 1));
  QCOMPARE(form.FCelCenterY, (form.ClientHeight() >> 1) - 32);
  // The true-size picture is centred on FCelCenterX: half of the 20-pixel width lies left of it.
  QCOMPARE(form.FCelRect.Left, form.FCelCenterX - 10);

  // The edit buffer holds the work copy again, and the magnified view shows it.
  QCOMPARE(EditBuffer(form), form.FWorkCel);
  QCOMPARE(form.FWorkCel, cel);
  // Cel pixel (5, 6) has its square from zoom (41, 49); 0xF800 is full red in 5-6-5, so red reads
  // at least 0xF8.
  const QRgb red = SurfacePixel(form, form.FZoomRect.Left + 41, form.FZoomRect.Top + 49);
  QVERIFY(qRed(red) >= 0xF8 && qGreen(red) == 0 && qBlue(red) == 0);
  QCOMPARE(SurfacePixel(form, form.FCelRect.Left + 5, form.FCelRect.Top + 6), red);
}

void MainWindowTest::shrinkingBelowTheMinimumSnapsBack() {
  TEditorHarness h;
  TMainForm& form = *h.Form;
  h.New(h.PathOf(QStringLiteral("a.spr")), QStringLiteral("100"), QStringLiteral("100"));
  // A request below 640 x 480 snaps back to that size, waited for by QTRY_COMPARE.
  form.resize(500, 400);
  QTRY_COMPARE(form.width(), 640);
  QTRY_COMPARE(form.height(), 480);
  // At 640 x 480 the view holds 24 x 24 cel pixels, 192 zoom pixels a side.
  QCOMPARE(form.FViewCols, 24);
  QCOMPARE(form.FViewRows, 24);
  QCOMPARE(form.FZoomRect.Right - form.FZoomRect.Left + 1, 8 * 24);
  // The 100-wide sprite spans 800 zoom pixels, so the scroll range ends at 800 - 192 = 608.
  QCOMPARE(form.HScroll->maximum(), 800 - 8 * 24);

  // One column past the minimum is kept, and the view columns follow the client width again.
  form.resize(641, 480);
  QTRY_COMPARE(form.width(), 641);
  QCOMPARE(form.FViewCols, (form.ClientWidth() - 300) / 8);
}

// QTEST_MAIN supplies main and the application object. The moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
