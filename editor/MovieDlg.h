#pragma once
// TMovieDialog, "Insert Movie - name": a range of a movie's frames to import as cels, whether they
// replace the sprite's cels or are inserted, and at what size, with a live preview of the frame
// under the track bar. The preview is drawn through the raster engine into the dialog's own
// surface, which the engine is given while the dialog shows; the main window's surface goes
// back to it however the dialog closes. OK imports the frames (io/MovieImport.h) into the sprite
// with a progress bar; Cancel while they are imported stops the import and changes nothing.

#include "document/Spritedata.h"
#include "editor/OKCANCL1.h"
#include "io/MovieImport.h"
#include "raster/ActiveBufferGuard.h"
#include "video/Movie.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class TPic;
class TPrompts;
class TTrackBar;
class TWindowSurface;
struct ras_surface;

class TMovieDialog : public TOKBottomDlg {
  Q_OBJECT

 public:
  // The frames go into sprite, whose size and depth also shape the preview. mainSurface is the
  // surface the engine draws into while the dialog is not shown; it gets it back on closing.
  TMovieDialog(TPrompts& prompts, TSpriteUnit& sprite, ras_surface* mainSurface,
               QWidget* parent = nullptr);
  ~TMovieDialog() override;

  QString FMovieFile;             // set before the dialog is shown
  bool FSpriteRecreated = false;  // OK built a new sprite at the movie's size: FNewSprite
  std::unique_ptr<TSpriteUnit> FNewSprite;

  QLabel* Label1;
  QLabel* FrameCountLabel;
  QLabel* Label2;
  QLabel* CurrFrameLabel;
  QGroupBox* ReplaceGroup;
  QGroupBox* SizeGroup;
  TTrackBar* TrackBar1;
  QLabel* Label3;
  QLineEdit* StartEdit;
  QLabel* Label4;
  QLineEdit* EndEdit;
  QProgressBar* ProgressBar;
  QPushButton* HelpBtn;
  TWindowSurface* Surface;  // the dialog's client area as the engine sees it

  // The chosen items of the two groups.
  TMovieAddMode Mode() const;
  TMovieSizing Sizing() const;
  bool MovieOpen() const { return FMovie.IsOpen(); }
  // The size frames are scaled to, and where the preview stands on the dialog.
  TFrameSize FrameSize() const { return FFrame; }
  const TPic* FramePicture() const { return FFramePic.get(); }

  void FormShow();
  void FormClose();
  void OpenMovie();
  void PrepareFramePicture();
  void ShowFrame();
  void ReplaceGroupClick();
  void SizeGroupClick();
  void TrackBar1Change();
  void StartEditChange();
  void EndEditChange();
  // Swallows a typed character other than a digit or backspace (key becomes the null character).
  static void StartEditKeyPress(QChar& key);
  void HelpBtnClick();

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  enum class TImportEnd { Imported, Failed, Cancelled };
  class TProgressBarProgress;
  class TSurfaceLoan;

  // Runs the import with the progress bar; a failure is reported and keeps the dialog open.
  TImportEnd OKBtnClick();
  // OK only while a movie is open and 1 <= start <= end <= frame count.
  void UpdateOKBtn();
  void SetControlsEnabled(bool enabled);

  TPrompts& FPrompts;
  TSpriteUnit& FSprite;
  ras_surface* FMainSurface;
  QButtonGroup* FReplaceButtons;
  QButtonGroup* FSizeButtons;

  TMovie FMovie;
  std::int32_t FCurrentFrame = 1;
  TFrameSize FFrame;
  static constexpr std::int32_t kFrameTop = 208;
  // Declared in the order they are let go in reverse: the frame picture goes last, after the
  // saved buffer is active again and the main window has its surface back.
  std::unique_ptr<TPic> FFramePic;
  std::unique_ptr<TSurfaceLoan> FSurfaceLoan;
  std::optional<TActiveBufferGuard> FSavedBuffer;
  bool FImporting = false;
  bool FCancelRequested = false;
};
