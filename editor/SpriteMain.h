#pragma once
// TMainForm: the program's one main window. It owns the open sprite, the work copy of the current
// cel, the three pictures of the edit view and every control; the commands are split over
// SpriteMain_*.cpp by concern (file commands, cel commands, view layout, window events).

#include "document/Spritedata.h"
#include "editor/Display.h"
#include "editor/Geometry.h"
#include "io/RecentFiles.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QFrame;
class QKeySequence;
class QMenu;
class QScrollBar;
class QTimer;
class QToolButton;
class TColourPanel;
class TPrompts;
class TStatusBar;
class TWindowSurface;
enum class TGlyph;
struct ras_palette;

// The drawing tool the next mouse action uses.
enum TDrawTool : std::uint8_t { dtDraw = 0, dtFill = 1, dtCapture = 2, dtExchange = 3 };

class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // prompts answers every message box and file dialog; it must outlive the window.
  explicit TMainForm(TPrompts& prompts, QWidget* parent = nullptr);
  ~TMainForm() override;

  // ---- State shared by the editor's commands ----
  std::unique_ptr<TSpriteUnit> FSprite;
  bool FSpriteLoaded = false;   // a sprite is open and the window accepts editing
  bool FCelChanged = false;     // the edit buffer holds edits not stored in the current cel
  bool FSpriteChanged = false;  // the sprite differs from its file
  TCelBlock FWorkCel;           // work copy of the current cel; equals the edit buffer
  std::unique_ptr<TPic> FCelPic;      // true-size picture; its buffer is the edit buffer
  std::unique_ptr<TPic> FZoomPic;     // magnified view, 8 x 8 window pixels per cel pixel
  std::unique_ptr<TPic> FPalettePic;  // palette strip of an 8-bit sprite
  TRect FCelRect;
  TRect FZoomRect;
  TRect FPaletteRect;
  bool FPaletteShown = false;
  std::int32_t FPaletteLeft = 350;
  std::int32_t FPaletteTop = 340;
  std::int32_t FCelCenterX = 420;
  std::int32_t FCelCenterY = 180;
  std::int32_t FViewCols = 24;
  std::int32_t FViewRows = 24;
  ras_palette* FPalette = nullptr;   // the palette in use, an 8-bit sprite's colours
  std::int32_t FNewDepth = 0;  // depth chosen in the last New dialog
  TDrawTool FTool = dtDraw;
  bool FStroking = false;
  std::uint32_t FStrokeColor = 0;
  std::uint32_t FForeColor = 0xFFFFFFFFu;
  std::uint32_t FBackColor = 0;
  // Depth whose native values FForeColor and FBackColor hold; 0 before the first sprite.
  std::int32_t FPenDepth = 0;
  bool FAnimating = false;          // the animation preview plays
  std::int32_t FAnimStartCel = 0;   // current cel index when playback started
  std::int32_t FAnimFrame = 0;      // index of the cel the next tick shows
  TPrompts* FPrompts;
  // The sprite files saved last, most recent first; entry k is shown by FRecentItems[k].
  TRecentFileList FRecentFiles;
  // Position in the File menu of the separator before the recent files; -1 until the list has
  // had an entry.
  int FRecentSeparatorIndex = -1;
  std::vector<QAction*> FRecentItems;  // tag (data) k + 1 for entry k
  // The colour dialog's custom-colour list: the lines of a colour set, whose ColorA..ColorP lines
  // give its 16 custom colours.
  std::vector<std::string> FCustomColorList;

  // ---- Controls, under their object names ----
  QMenu* FileMenu;
  QAction* FileNew;
  QAction* OpenItem;
  QAction* SaveItem;
  QAction* FileSaveAs;
  QAction* N2;
  QAction* SpriteStats;
  QAction* N1;
  QAction* ExitItem;
  QMenu* EditMenu;
  QAction* Undo;
  QMenu* Bitmaps1;
  QAction* BitmapImport;
  QAction* BitmapExport;
  QAction* BMPAVIImport;
  QMenu* UtilityMenu;
  QAction* AnimationSpeed;
  QAction* LoadPalette;
  QAction* ResizeSprite;
  QAction* SaveCustomColors;
  QAction* GetCustomColors;
  QAction* OnionColor;  // invisible, no command
  QMenu* Navigation1;
  QAction* Next1;
  QAction* Previous1;
  QAction* First1;
  QAction* Last1;
  QMenu* Help1;
  QAction* HelpContents;
  QAction* N3;
  QAction* About1;

  QFrame* SpeedPanel;
  QToolButton* SpeedButton1;
  QToolButton* OpenBtn;
  QToolButton* SaveBtn;
  QToolButton* SaveSprBtn;
  QToolButton* UndoBtn;
  QToolButton* ClearBtn;
  QToolButton* CopyBtn;
  QToolButton* AddBtn;
  QToolButton* DeleteBtn;
  QToolButton* InsertBtn;
  QToolButton* HFlipBtn;
  QToolButton* VFlipBtn;
  QToolButton* MoveLeftBtn;
  QToolButton* MoveRgtBtn;
  QToolButton* MoveUpBtn;
  QToolButton* MoveDnBtn;
  QToolButton* NextBtn;
  QToolButton* PrevBtn;
  QToolButton* FirstBtn;
  QToolButton* LastBtn;
  QToolButton* AnimBtn;
  QToolButton* ExitBtn;
  QFrame* Bevel1;
  QFrame* Bevel2;
  QFrame* Bevel3;
  QFrame* Bevel4;

  QFrame* DrawPanel;
  QToolButton* DrawBtn;
  QToolButton* FillBtn;
  QToolButton* ColorBtn;
  QToolButton* XchgBtn;
  // Invisible members of the tools' radio group; they select Capture Color.
  QToolButton* OnionBackBtn;
  QToolButton* OnionFwdBtn;
  QToolButton* CopyLeftBtn;
  QToolButton* CopyRgtBtn;
  TColourPanel* FGPanel;  // the foreground colour
  TColourPanel* BGPanel;  // the background colour

  QScrollBar* VScroll;
  QScrollBar* HScroll;
  TStatusBar* StatusBar;
  QTimer* Timer1;

  // The client area: it owns the window surface the engine pastes into.
  TWindowSurface* FSurface;

  // ---- Putting a document in place (SpriteMain_Install.cpp) ----
  // The largest sprite the editor shows: its magnified view takes 64 window pixels per sprite
  // pixel, so at 4 bytes a pixel a sprite at the limit needs a 256 MiB view buffer.
  static constexpr std::int32_t kMaxSpriteSide = 16384;
  static constexpr std::int64_t kMaxSpritePixels = std::int64_t{1} << 20;

  // Puts sprite in place of the open document (New, Open, Resize Sprite, a movie import at the
  // movie's size). sprite must hold at least one cel, with FCurrent naming one. palette, when
  // given, supplies entries 10..245 of the palette in use; null keeps the palette.
  // Everything that can fail comes first: the size check (at most kMaxSpriteSide pixels a side
  // and kMaxSpritePixels in all), then the work copy and the three pictures. A failure is told
  // to the user in a message box and returns false: sprite is dropped, and the open sprite, its
  // pictures, the palette and the active buffer stay exactly as they were.
  // On success the old pictures are erased from the window and freed, the palette installed, the
  // views laid out, the current cel of sprite shown in both pictures, FSpriteLoaded set and
  // FCelChanged cleared. The file name, the window title and FSpriteChanged are the caller's.
  bool InstallSprite(std::unique_ptr<TSpriteUnit> sprite, const TSpritePalette* palette = nullptr);
  // Entries 10..245 of palette become the palette in use (the static entries stay the system's),
  // and every picture takes the new colours; the pictures are not repainted.
  void InstallPalette(const TSpritePalette& palette);

  // ---- Picture sheets (SpriteMain_Bitmaps.cpp) ----
  // Bitmaps -> Import: cuts a PCX or BMP picture into cels appended to the sprite.
  void BitmapImportClick();
  // Bitmaps -> Export: writes all cels as one PCX or BMP sheet beside the sprite file.
  void BitmapExportClick();

  // ---- The sprite as a whole (SpriteMain_Sprite.cpp) ----
  // Utility -> Resize Sprite: crops or pads every cel to a new size.
  void ResizeSpriteClick();
  // File -> Sprite Stats: the sprite's size, depth and number of cels.
  void SpriteStatsClick();

  // ---- Document commands (SpriteMain_File.cpp) ----
  void FileNewClick();
  void OpenItemClick();
  void SaveItemClick();
  void FileSaveAsClick();
  // Offers to save a changed sprite; false when the user asked for the save and it failed, so the
  // command that asked does not go on to replace or drop the unsaved sprite.
  bool SaveSpritePrompt();
  void OpenSpriteFile(const QString& path);
  // Opens the sprite file a file manager names as the program's one argument, as Open does (the
  // same messages on failure). arguments are QCoreApplication::arguments(): the program's name,
  // then what Qt left after taking its own options. Nothing after the file name is read.
  void OpenCommandLineFile(const QStringList& arguments);

  // Opens a recent file's item: asks as Open does, then opens its file. A file that no longer
  // exists is reported and the open sprite stays.
  void RecentFileClick(QAction* item);

  // ---- Recent-file list (SpriteMain_Recent.cpp) ----
  // Puts path at the top of the list and of the File menu's recent items; called after every
  // successful save.
  void AddRecentFile(const QString& path);
  // The list from the settings store, and its items at the end of the File menu.
  void ReadRecentFiles();
  // The list into the settings store, replacing the section with what the list holds now.
  void WriteRecentFiles();

  // ---- Palette files and colour sets (SpriteMain_Palette.cpp) ----
  void LoadPaletteClick();
  void GetCustomColorsClick();
  void SaveCustomColorsClick();

  // ---- Cel operations and navigation (SpriteMain_Cel.cpp) ----
  void SaveSprBtnClick();
  void ClearBtnClick();
  void AddBtnClick();
  void DeleteBtnClick();
  void InsertBtnClick();
  void NextBtnClick();
  void PrevBtnClick();
  void FirstBtnClick();
  void LastBtnClick();
  void CopyLeftBtnClick();
  void CopyRgtBtnClick();
  void LoadCurrentCel();
  void ShowWorkCel();
  // Puts block, a cel of the open sprite, into the edit buffer, whose lower-left pixel is the
  // cel's first.
  void PutCel(const std::uint8_t* block);
  // After an edit of the edit buffer: the work copy takes it, both pictures show it, and the cel
  // and the sprite are marked changed.
  void CelEdited();
  void StoreCurrentCel();
  void GrabWorkCel();
  void SaveCelPrompt();
  void ShowCelNumber();
  void UpdateNavButtons();

  // ---- Drawing tools (SpriteMain_Tools.cpp) ----
  // The mouse over the client area, in client coordinates; ignored while FSpriteLoaded is clear.
  void FormMouseDown(Qt::MouseButton button, int x, int y);
  void FormMouseMove(Qt::MouseButtons buttons, int x, int y);
  void FormMouseUp(Qt::MouseButton button, int x, int y);
  void DrawBtnClick();
  void FillBtnClick();
  void ColorBtnClick();
  void XchgBtnClick();
  void FGPanelClick();
  void BGPanelClick();
  // Status panel 1: the pointer's cel pixel, "*" first while the cel has unstored edits.
  void ShowCursorPos(int x, int y);
  // A release over the palette strip: x, y relative to the strip's top-left corner.
  void PickPaletteColor(Qt::MouseButton button, int x, int y);
  // Ends a freehand stroke as a release would: the work copy takes the stroke. Nothing when no
  // stroke is in progress.
  void EndStroke();
  // Makes the pen values mean the panels' colours at the open sprite's depth, when that depth
  // differs from the one they were made for; at 8 bits they go back to indices 255 and 0.
  void MatchPensToDepth();

  // ---- Cel transformations and undo (SpriteMain_Transform.cpp) ----
  void HFlipBtnClick();
  void VFlipBtnClick();
  void MoveLeftBtnClick();
  void MoveRgtBtnClick();
  void MoveUpBtnClick();
  void MoveDnBtnClick();
  void UndoClick();

  // ---- Animation preview (SpriteMain_Anim.cpp) ----
  void AnimBtnClick();
  void Timer1Timer();
  void AnimationSpeedClick();
  // Stops playback, if it runs, and gives the editor back exactly as it was at the start.
  void StopAnimation();

  // ---- Movie import (SpriteMain_Movie.cpp) ----
  void BMPAVIImportClick();

  // ---- Help and about (SpriteMain_File.cpp) ----
  void HelpContentsClick();
  void About1Click();

  // ---- Window, controls and edit view (SpriteMain.cpp, SpriteMain_View.cpp,
  //      SpriteMain_Window.cpp) ----
  void UpdateControls();
  void ShowHint(const QString& hint);
  void ExitItemClick();
  void FormShow();
  void FormResize();
  void FormPaint();
  // False keeps the window open: the sprite could not be saved as the user asked.
  bool FormCloseQuery();
  void FormClose();
  void LayoutZoomView();
  void LayoutCelView();
  void RenderZoom();
  void ClearViews();
  void DrawGrid();
  void DrawPaletteStrip();
  void HScrollChange();
  void VScrollChange();
  // Fills the inclusive window rectangle with the button-face colour, so that no pixel of an old
  // picture is left.
  void EraseArea(const TRect& area);
  // Erases the window background and paints the pictures again, at once.
  void RepaintWindow();

  // Client area size: the surface below the menu bar, panels and status bar included.
  int ClientWidth() const;
  int ClientHeight() const;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateMenu();
  void CreateSpeedPanel();
  void CreateDrawPanel();
  // Connects the mouse, the tool buttons, the colour panels, the transformations, Undo and the
  // animation controls to their handlers, and registers the tools' cursors.
  void ConnectTools();
  void ConnectTransforms();
  void ConnectAnimation();
  void ConnectPaletteCommands();
  // Makes the recent-file items match FRecentFiles.
  void ShowRecentFiles();
  void StartAnimation();
  QMenu* MakeMenu(const char* name, const QString& caption);
  QAction* MakeItem(QMenu* menu, const char* name, const QString& caption, const QString& hint,
                    const QKeySequence& shortcut);
  QAction* MakeItem(QMenu* menu, const char* name, const QString& caption, const QString& hint);
  QAction* MakeSeparator(QMenu* menu, const char* name);
  QToolButton* MakeButton(QWidget* parent, const char* name, int left, int top, int size,
                          const QString& hint, TGlyph glyph);
  // Places the panels along the top, the status bar along the bottom and the exit button at the
  // right end, as the client area's size demands.
  void AlignControls();
  // Puts FWorkCel into the edit buffer, whose lower-left pixel is the cel's first.
  void PutWorkCel();

  bool FEngineStarted = false;  // FormShow connected the engine and FormClose has not run yet
  // Set while the window is pushed back to its minimum size, so that the resize this causes keeps
  // the minimum's 24 columns or rows.
  bool FWidthSnapped = false;
  bool FHeightSnapped = false;
  // Client size when playback started: a resize while it plays is laid out at the stop.
  int FAnimClientWidth = 0;
  int FAnimClientHeight = 0;
};
