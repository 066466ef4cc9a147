/*
 * Builds the Import Movie dialog and drives it. Showing it lends the engine the dialog's surface
 * and opens FMovieFile. Each change of mode, sizing or track bar redraws the preview through a
 * TPic placed under the track bar, and the start and end edits move the track bar's selection and
 * decide whether OK is enabled. OK runs ImportMovieFrames with a progress object that pumps
 * events, so while the import runs done() turns Cancel into a stop request rather than a close.
 * FormClose releases the movie, the saved buffer, the surface loan and the preview, both on
 * closing and in the destructor.
 */
#include "editor/MovieDlg.h"

#include "editor/DialogLabels.h"
#include "editor/DigitEdits.h"
#include "editor/Display.h"
#include "editor/HelpWindow.h"
#include "editor/IoMessages.h"
#include "editor/NewSprite.h"
#include "editor/TrackBar.h"
#include "editor/WindowSurface.h"
#include "raster/raster.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>

#include <algorithm>
#include <new>

namespace {

// The dialog's fixed client size; the preview is centred horizontally within this width.
constexpr int kClientWidth = 407;
constexpr int kClientHeight = 463;

// An empty 80 x 17 label that the dialog fills later with a value, such as the frame count.
QLabel* ValueLabel(QWidget* parent, const char* name, int left, int top) {
  QLabel* label = MakeLabel(parent, name, QString(), false);
  label->setGeometry(left, top, 80, 17);
  return label;
}

// A 60 x 21 frame-number edit whose keystrokes are filtered by StartEditKeyPress through
// AcceptDigitsOnly.
QLineEdit* FrameEdit(QWidget* parent, const char* name, int left, int top) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setGeometry(left, top, 60, 21);
  AcceptDigitsOnly(*edit, &TMovieDialog::StartEditKeyPress);
  return edit;
}

// Radio buttons are stacked 21 pixels apart from y = 20 inside the group box. Each button's id is
// its index in items, which is what Mode() and Sizing() cast to their enums. buttons is an out
// parameter, so the caller keeps the QButtonGroup.
QGroupBox* RadioGroup(QWidget* parent, const char* name, const QString& caption,
                      const QRect& place, const QStringList& items, QButtonGroup*& buttons) {
  auto* group = new QGroupBox(caption, parent);
  group->setObjectName(QLatin1String(name));
  group->setGeometry(place);
  buttons = new QButtonGroup(group);
  for (int i = 0; i < items.size(); ++i) {
    auto* item = new QRadioButton(items[i], group);
    item->setGeometry(10, 20 + 21 * i, place.width() - 16, 20);
    buttons->addButton(item, i);
  }
  return group;
}

// A frame number typed into an edit; false when it holds none.
bool FrameNumber(const QLineEdit& edit, std::int32_t& number) {
  bool ok = false;
  // toInt fails on empty text, on text that is not a number and on values beyond int, and then
  // number is left as it was: "" gives false, "12" sets 12.
  const int value = edit.text().toInt(&ok);
  if (ok) number = value;
  return ok;
}

}  // namespace

// The progress bar counts the frames from the first chosen one; each step lets the window
// breathe, so that Cancel can be pressed while the frames are decoded.
class TMovieDialog::TProgressBarProgress final : public TProgress {
 public:
  // The bar's range runs from the first chosen frame to the last, so frames done are added to
  // first: with first 5 and 3 frames done, the bar shows 8.
  TProgressBarProgress(TMovieDialog& dialog, int first) : FDialog(dialog), FFirst(first) {}
  void Step(std::int64_t done, std::int64_t /*total*/) override {
    FDialog.ProgressBar->setValue(FFirst + static_cast<int>(done));
    // Lets a Cancel click reach done(), which sets FCancelRequested; Cancelled() then passes that
    // request to the import.
    QCoreApplication::processEvents();
  }
  bool Cancelled() override { return FDialog.FCancelRequested; }

 private:
  TMovieDialog& FDialog;
  int FFirst;
};

// Gives the engine the dialog's surface for as long as it lives, then the owner's back.
class TMovieDialog::TSurfaceLoan {
 public:
  // Switches the engine to the lent surface on construction and back to owner on destruction.
  // Copying is deleted, so the restore happens exactly once, when FormClose or the dialog's
  // destruction drops the loan.
  TSurfaceLoan(ras_surface* lent, ras_surface* owner) : FOwner(owner) { ras_set_window_dc(lent); }
  ~TSurfaceLoan() { ras_set_window_dc(FOwner); }
  TSurfaceLoan(const TSurfaceLoan&) = delete;
  TSurfaceLoan& operator=(const TSurfaceLoan&) = delete;

 private:
  ras_surface* FOwner;
};

// Only lays out the fixed form over the base dialog's controls. The movie is opened in FormShow,
// because FMovieFile is set after construction.
TMovieDialog::TMovieDialog(TPrompts& prompts, TSpriteUnit& sprite, ras_surface* mainSurface,
                           QWidget* parent)
    : TOKBottomDlg(parent), FPrompts(prompts), FSprite(sprite), FMainSurface(mainSurface) {
  setObjectName(QStringLiteral("MovieDialog"));
  setWindowTitle(QStringLiteral("Import Movie"));
  BindHelpKey(*this, QStringLiteral("movie.html"));

  // Beneath every control: the preview is pasted into it.
  Surface = new TWindowSurface(this);
  Surface->setObjectName(QStringLiteral("PreviewSurface"));
  Surface->setGeometry(0, 0, kClientWidth, kClientHeight);
  // Puts the surface at the bottom of the stacking order, so the controls drawn over it stay
  // visible.
  Surface->lower();

  Label1 = MakeLabel(this, "Label1", QStringLiteral("Number of Frames"), true);
  Label1->setGeometry(16, 12, 130, 17);
  FrameCountLabel = ValueLabel(this, "FrameCountLabel", 150, 12);
  Label2 = MakeLabel(this, "Label2", QStringLiteral("Current Frame"), true);
  Label2->setGeometry(16, 32, 130, 17);
  CurrFrameLabel = ValueLabel(this, "CurrFrameLabel", 150, 32);

  ReplaceGroup = RadioGroup(this, "ReplaceGroup", QStringLiteral("Add As"), QRect(8, 56, 200, 88),
                            {QStringLiteral("Replace current cels"),
                             QStringLiteral("Insert at current position"),
                             QStringLiteral("Insert at end")},
                            FReplaceButtons);
  // "Insert at end" is preselected, so the size group starts disabled when FormShow runs, because
  // the mode is not Replace.
  FReplaceButtons->button(2)->setChecked(true);
  SizeGroup = RadioGroup(this, "SizeGroup", QStringLiteral("Sizing"), QRect(216, 56, 183, 88),
                         {QStringLiteral("Current sprite size"), QStringLiteral("Animation Size")},
                         FSizeButtons);
  FSizeButtons->button(0)->setChecked(true);

  TrackBar1 = new TTrackBar(this);
  TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
  TrackBar1->setGeometry(8, 148, 391, 30);
  // An empty range until a movie opens; OpenMovie sets it to 1..frame count.
  TrackBar1->setRange(0, 0);

  Label3 = MakeLabel(this, "Label3", QStringLiteral("Start Frame"), true);
  Label3->setGeometry(16, 184, 84, 17);
  StartEdit = FrameEdit(this, "StartEdit", 104, 182);
  Label4 = MakeLabel(this, "Label4", QStringLiteral("End Frame"), true);
  Label4->setGeometry(216, 184, 84, 17);
  EndEdit = FrameEdit(this, "EndEdit", 304, 182);

  // The preview stands in the bevel, from y = 208 down (at most 200 rows at the movie's size).
  Bevel1->setGeometry(8, 205, 391, 207);
  ProgressBar = new QProgressBar(this);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setGeometry(8, 416, 391, 12);
  ProgressBar->setTextVisible(false);
  // Stays hidden until OK starts an import.
  ProgressBar->hide();

  OKBtn->setGeometry(83, 432, 75, 25);
  CancelBtn->setGeometry(166, 432, 75, 25);
  HelpBtn = MakeHelpBtn(249, 432);

  connect(FReplaceButtons, &QButtonGroup::idClicked, this, &TMovieDialog::ReplaceGroupClick);
  connect(FSizeButtons, &QButtonGroup::idClicked, this, &TMovieDialog::SizeGroupClick);
  connect(TrackBar1, &QSlider::valueChanged, this, &TMovieDialog::TrackBar1Change);
  connect(StartEdit, &QLineEdit::textChanged, this, &TMovieDialog::StartEditChange);
  connect(EndEdit, &QLineEdit::textChanged, this, &TMovieDialog::EndEditChange);
  connect(HelpBtn, &QPushButton::clicked, this, &TMovieDialog::HelpBtnClick);

  setFixedSize(kClientWidth, kClientHeight);
  // No movie is open yet, so OK starts disabled.
  UpdateOKBtn();
}

// Releases the same things as a normal close, for a dialog destroyed without going through done().
TMovieDialog::~TMovieDialog() { FormClose(); }

TMovieAddMode TMovieDialog::Mode() const {
  // checkedId is -1 when no button is checked; max turns that into item 0.
  return static_cast<TMovieAddMode>(std::max(FReplaceButtons->checkedId(), 0));
}

TMovieSizing TMovieDialog::Sizing() const {
  return static_cast<TMovieSizing>(std::max(FSizeButtons->checkedId(), 0));
}

void TMovieDialog::showEvent(QShowEvent* event) {
  TOKBottomDlg::showEvent(event);
  // Spontaneous show events come from the window system, such as restoring from minimised. Only a
  // show made by the program reopens the movie, so restoring the window does not reset the frame
  // range.
  if (!event->spontaneous()) FormShow();
}

void TMovieDialog::FormShow() {
  setWindowTitle(QStringLiteral("Insert Movie - ") + QFileInfo(FMovieFile).fileName());
  SizeGroup->setEnabled(Mode() == TMovieAddMode::Replace);
  ProgressBar->hide();
  // The loan is taken once per showing; FormClose drops it, so the next show takes it again.
  if (!FSurfaceLoan) FSurfaceLoan = std::make_unique<TSurfaceLoan>(Surface->Surface(), FMainSurface);
  OpenMovie();
}

void TMovieDialog::OpenMovie() {
  // encodeName gives the path in the local 8-bit file-name encoding, which the movie opener takes
  // as a std::string.
  const TIoResult opened = OpenMovieFile(QFile::encodeName(FMovieFile).toStdString(), FMovie);
  // On failure FMovie is not open, so UpdateOKBtn leaves OK disabled and the dialog stays up with
  // an empty preview.
  if (!opened) {
    ReportError(FPrompts, QString::fromStdString(opened.Reason));
    UpdateOKBtn();
    return;
  }
  // Set before PrepareFramePicture, so the first preview is frame 1.
  FCurrentFrame = 1;
  PrepareFramePicture();
  const QString count = QString::number(FMovie.FrameCount());
  StartEdit->setText(QStringLiteral("1"));
  CurrFrameLabel->setText(StartEdit->text());
  EndEdit->setText(count);
  FrameCountLabel->setText(count);
  {
    // The track bar starts on frame 1, which PrepareFramePicture has just shown.
    const QSignalBlocker quiet(TrackBar1);
    // Blocking signals stops setRange and setValue from calling TrackBar1Change, which would
    // decode the same frame again.
    TrackBar1->setRange(1, FMovie.FrameCount());
    TrackBar1->setValue(1);
  }
  TrackBar1->SetSelStart(1);
  TrackBar1->SetSelEnd(FMovie.FrameCount());
  UpdateOKBtn();
}

void TMovieDialog::PrepareFramePicture() {
  if (!FMovie.IsOpen()) return;
  // The frame size depends on the movie size, the sprite size, the mode and the sizing, which is
  // why every change of mode or sizing calls this again.
  FFrame = MovieFrameSize(FMovie.Width(), FMovie.Height(), FSprite.FWidth, FSprite.FHeight, Mode(),
                          Sizing());
  // Integer division truncates toward zero, also for a frame wider than the dialog.
  const std::int32_t frameLeft = (kClientWidth - FFrame.Width) / 2;
  if (FFramePic) {
    const TRect old = FFramePic->WindowRect();
    // Paints over the old preview with the button colour, so a smaller new frame leaves nothing of
    // the old one showing.
    Surface->FillArea(old.Left, old.Top, old.Right, old.Bottom, palette().color(QPalette::Button));
    FFramePic.reset();
  }
  // The buffer active before the first frame picture comes back when the dialog closes.
  if (!FSavedBuffer) FSavedBuffer.emplace();
  // If this fails, FFramePic stays null after the reset above, and ShowFrame then draws nothing
  // until the next successful PrepareFramePicture.
  try {
    FFramePic = std::make_unique<TPic>(FFrame.Width, FFrame.Height, FSprite.FDepth);
  } catch (const TPicAllocError& error) {
    ReportError(FPrompts,
                QStringLiteral("Cannot make the preview: %1").arg(QLatin1String(error.what())));
    return;
  } catch (const std::bad_alloc&) {
    ReportError(FPrompts, QStringLiteral("Not enough memory for the preview."));
    return;
  }
  FFramePic->FitView(FFrame.Width, FFrame.Height);
  FFramePic->SetPosition(frameLeft, kFrameTop);
  ShowFrame();
}

void TMovieDialog::ShowFrame() {
  if (!FFramePic || !FMovie.IsOpen()) return;
  // Keeps the frame within 1..frame count, so 0 becomes 1. DrawFrame takes a zero-based index,
  // hence the - 1.
  FCurrentFrame = std::clamp(FCurrentFrame, 1, FMovie.FrameCount());
  FFramePic->Open();
  const TMovieResult drawn = FMovie.DrawFrame(FCurrentFrame - 1, 0, 0, FFrame.Width, FFrame.Height);
  if (!drawn) {
    // A frame that cannot be decoded shows as black, and the label says why.
    ras_erase();
    CurrFrameLabel->setText(
        QStringLiteral("%1 (cannot be decoded)").arg(FCurrentFrame));
  }
  FFramePic->Paint();
}

void TMovieDialog::ReplaceGroupClick() {
  // The same enable rule as in FormShow: sizing only applies when replacing cels.
  SizeGroup->setEnabled(Mode() == TMovieAddMode::Replace);
  PrepareFramePicture();
}

void TMovieDialog::SizeGroupClick() { PrepareFramePicture(); }

void TMovieDialog::TrackBar1Change() {
  FCurrentFrame = TrackBar1->value();
  // Setting the plain number also clears any "(cannot be decoded)" note, which ShowFrame adds
  // again only if this frame fails too.
  CurrFrameLabel->setText(QString::number(FCurrentFrame));
  ShowFrame();
}

void TMovieDialog::StartEditChange() {
  // An emptied box keeps the selection as it was; OK waits for a number.
  if (std::int32_t start = 0; FrameNumber(*StartEdit, start)) TrackBar1->SetSelStart(start);
  UpdateOKBtn();
}

void TMovieDialog::EndEditChange() {
  if (std::int32_t end = 0; FrameNumber(*EndEdit, end)) TrackBar1->SetSelEnd(end);
  UpdateOKBtn();
}

// Uses the new-sprite dialog's digit filter, so both dialogs accept the same keys.
void TMovieDialog::StartEditKeyPress(QChar& key) { TNewSpriteDlg::WidthEditKeyPress(key); }

void TMovieDialog::HelpBtnClick() { OpenHelpContext(*this, 0); }

void TMovieDialog::UpdateOKBtn() {
  std::int32_t start = 0;
  std::int32_t end = 0;
  // The && short-circuits, so when start has no number end is not read.
  const bool numbers = FrameNumber(*StartEdit, start) && FrameNumber(*EndEdit, end);
  OKBtn->setEnabled(FMovie.IsOpen() && numbers &&
                    FrameRangeValid(start, end, FMovie.FrameCount()));
}

// The size group follows the mode rule instead of enabled alone. Re-enabling recomputes OK rather
// than simply turning it on.
void TMovieDialog::SetControlsEnabled(bool enabled) {
  for (QWidget* control : std::initializer_list<QWidget*>{
           ReplaceGroup, TrackBar1, StartEdit, EndEdit, OKBtn, HelpBtn})
    control->setEnabled(enabled);
  SizeGroup->setEnabled(enabled && Mode() == TMovieAddMode::Replace);
  if (enabled) UpdateOKBtn();
}

TMovieDialog::TImportEnd TMovieDialog::OKBtnClick() {
  // Clears the outcome of any earlier attempt, so a failed or cancelled one leaves FNewSprite
  // null.
  FSpriteRecreated = false;
  FNewSprite.reset();
  std::int32_t start = 0;
  std::int32_t end = 0;
  // The same checks as UpdateOKBtn. Failed here shows no message, and done() keeps the dialog
  // open.
  if (!FMovie.IsOpen() || !FrameNumber(*StartEdit, start) || !FrameNumber(*EndEdit, end) ||
      !FrameRangeValid(start, end, FMovie.FrameCount()))
    return TImportEnd::Failed;
  const TMovieImportRequest request{QFile::encodeName(FMovieFile).toStdString(), start, end,
                                    Mode(), Sizing()};
  // The bar's values are frame numbers; importing frames 5 to 12 runs the bar from 5 to 12.
  ProgressBar->setRange(start, end);
  ProgressBar->setValue(start);
  ProgressBar->show();
  // The controls stay off while processEvents runs during the import. CancelBtn is not in the
  // list, so Cancel and closing still reach done().
  SetControlsEnabled(false);
  FImporting = true;
  // Cleared so that a request left from an earlier import cannot stop this one at once.
  FCancelRequested = false;
  TProgressBarProgress progress(*this, start);
  std::unique_ptr<TSpriteUnit> recreated;
  const TIoResult imported = ImportMovieFrames(FMovie, request, FSprite, recreated, progress);
  // The dialog is restored before any error box, so the box is shown over a usable dialog.
  FImporting = false;
  SetControlsEnabled(true);
  ProgressBar->hide();
  // Cancelled becomes Rejected in done(), and the dialog closes without a message.
  if (imported.Code == TIoCode::Cancelled) return TImportEnd::Cancelled;
  if (!imported) {
    ReportError(FPrompts, QString::fromStdString(imported.Reason));
    return TImportEnd::Failed;
  }
  // recreated is non-null only when the import built a new sprite at the movie's size.
  FSpriteRecreated = recreated != nullptr;
  FNewSprite = std::move(recreated);
  return TImportEnd::Imported;
}

void TMovieDialog::done(int result) {
  // Cancel, Escape or closing the window while the frames are imported stops the import; the
  // dialog then closes as cancelled once the import has let go.
  if (FImporting) {
    FCancelRequested = true;
    return;
  }
  // The import runs inside done(). If Escape is pressed during it, the nested done() only sets
  // FCancelRequested; the import then returns Cancelled, this call turns the result into Rejected
  // and the dialog closes.
  if (result == QDialog::Accepted) {
    switch (OKBtnClick()) {
      case TImportEnd::Imported:
        break;
      case TImportEnd::Failed:
        return;
      case TImportEnd::Cancelled:
        result = QDialog::Rejected;
        break;
    }
  }
  // Runs before the base done(), so the main surface is back before the dialog hides.
  FormClose();
  TOKBottomDlg::done(result);
}

void TMovieDialog::FormClose() {
  // The same release order as the members' destruction: the earlier active buffer and the main
  // surface return before the preview picture is freed.
  FMovie.Close();
  FSavedBuffer.reset();
  FSurfaceLoan.reset();
  FFramePic.reset();
}
