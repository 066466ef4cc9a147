// The movie dialog and the AVI Import command on the real windows: the opening failures, when OK
// may be pressed, the preview on the dialog's own surface, the main window getting its surface
// back, and what the command leaves in the window.

#include "EditorTestSupport.h"
#include "MovieWriter.h"

#include "editor/HelpWindow.h"
#include "editor/MovieDlg.h"
#include "editor/TrackBar.h"

#include <QLabel>
#include <QProgressBar>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

// Writes an AVI header field: the four bytes value at offset into the data of the first chunk
// tagged tag.
void Patch(std::vector<std::uint8_t>& file, const char* tag, std::size_t offset, const char* value) {
  // RIFF chunks begin with a four-byte tag and a four-byte size, so the chunk data starts 8 bytes
  // past the tag's first byte. For example, offset 16 in "strf" overwrites bytes 24 to 27 counted
  // from the tag. Only the first match of the tag is changed, and the tag must be present.
  const auto at = std::search(file.begin(), file.end(), tag, tag + 4);
  QVERIFY(at != file.end());
  std::memcpy(&*(at + 8 + static_cast<std::ptrdiff_t>(offset)), value, 4);
}

QString SaveMovie(TEditorHarness& editor, const QString& name, const std::vector<std::uint8_t>& bytes) {
  // The file goes into the harness's own directory, and the full path is returned so a test can
  // hand it to the dialog or the open prompt.
  const QString path = editor.PathOf(name);
  SaveBytes(path.toStdString(), bytes);
  return path;
}

// A 320 x 240 movie of solid frames, frame k in FrameColour(k).
QString SolidMovie(TEditorHarness& editor, int frames = 12) {
  // Without an argument the movie has 12 frames, which the preview test relies on when it moves
  // the track bar to 12.
  return SaveMovie(editor, QStringLiteral("solid.avi"),
                   WriteSolidMovie({.Codec = TTestCodec::Mjpeg, .Width = 320, .Height = 240, .Frames = frames}));
}

// Opens a 64 x 64 sprite of three cels at depth; cel k holds the byte 10 + k everywhere.
void OpenSprite(TEditorHarness& editor, int depth = 24) {
  const int bytes = 64 * 64 * CelBytesPerPixel(depth);
  std::vector<TCelBlock> cels;
  // Cels 0, 1 and 2 are filled with the bytes 10, 11 and 12. CelByte later reads these values back
  // to tell the old cels apart from the imported ones.
  for (int k = 0; k < 3; ++k) cels.emplace_back(static_cast<std::size_t>(bytes), static_cast<std::uint8_t>(10 + k));
  const QString path = editor.PathOf(QStringLiteral("sprite.spr"));
  WriteSpriteFile(path, 64, 64, depth, cels);
  editor.Open(path);
  // The tests that follow assume a sprite is loaded, so a failed open stops the test here.
  QVERIFY(editor.Form->FSprite);
}

int FrameShownAt(const QImage& image, int x, int y) {
  const QRgb pixel = image.pixel(x, y);
  // This reverses FrameColour, so the result counts frames from 0. A track bar value of v shows
  // frame v - 1.
  return FrameOfColour({static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                        static_cast<std::uint8_t>(qBlue(pixel))});
}

// The index is the radio button's position among the group's child buttons. The tests use 0, 1 and
// 2 as the Replace and Size choices.
QRadioButton* Item(QGroupBox* group, int index) { return group->findChildren<QRadioButton*>().at(index); }

int CelByte(TMainForm& form, int cel) { return form.FSprite->GetCel(cel)[0]; }

}  // namespace

class TMovieDlgTest : public QObject {
  Q_OBJECT

 private slots:
  void OpeningFailuresAreToldAndKeepTheDialogOpenWithoutOK_data() {
    // The damage column picks the case. -1 writes no file at all, 0 saves a good movie under a
    // non-AVI name, 1 retypes the stream header, and 2 replaces the handler and compression codes
    // so that no decoder matches.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("damage");
    QTest::addColumn<QString>("message");
    QTest::newRow("not an AVI") << "movie.mov" << 0 << "Can only do AVIs!";
    QTest::newRow("missing") << "missing.avi" << -1 << "Cannot open %1";
    QTest::newRow("no video stream") << "text.avi" << 1 << "Problems with stream!";
    QTest::newRow("no decoder") << "unknown.avi" << 2 << "Problems with frame buffer!";
  }

  void OpeningFailuresAreToldAndKeepTheDialogOpenWithoutOK() {
    QFETCH(QString, name);
    QFETCH(int, damage);
    QFETCH(QString, message);
    TEditorHarness editor;
    OpenSprite(editor);
    std::vector<std::uint8_t> file = WriteSolidMovie({});
    if (damage == 1) Patch(file, "strh", 0, "txts");
    if (damage == 2) {
      Patch(file, "strh", 4, "QQQQ");
      Patch(file, "strf", 16, "QQQQ");
    }
    // For the "missing" row the path is built but nothing is written to it.
    const QString path = damage < 0 ? editor.PathOf(name) : SaveMovie(editor, name, file);
    // The cels are copied here so the end of the test can prove that closing the failed dialog
    // left them untouched.
    const TCelStore before = editor.Form->FSprite->FCels;

    TMovieDialog dialog(editor.Prompts, *editor.Form->FSprite, editor.Form->FSurface->Surface(), editor.Form.get());
    dialog.FMovieFile = path;
    // The movie is opened when the dialog is shown, so the error message is already recorded by
    // the time show() returns.
    dialog.show();
    QCOMPARE(editor.Prompts.Asked.size(), std::size_t{1});
    const TAskedMessage& asked = editor.Prompts.Asked.front();
    // Only the first line of the message is compared. Rows whose text holds %1 expect the path in
    // that place.
    QCOMPARE(asked.Text.section(QLatin1Char('\n'), 0, 0), message.contains(QLatin1String("%1")) ? message.arg(path) : message);
    QCOMPARE(asked.Kind, TMessageKind::Error);
    QCOMPARE(asked.Buttons, TMessageButtons::OK);
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.OKBtn->isEnabled());
    QVERIFY(!dialog.MovieOpen());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Insert Movie - ") + name);
    // Enter with OK disabled imports nothing either.
    dialog.accept();
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(editor.Form->FSprite->FCels, before);
  }

  void OKOnlyForARangeOfTheMoviesFrames() {
    TEditorHarness editor;
    OpenSprite(editor);
    TMovieDialog dialog(editor.Prompts, *editor.Form->FSprite, editor.Form->FSurface->Surface(), editor.Form.get());
    dialog.FMovieFile = SolidMovie(editor, 10);
    dialog.show();
    QVERIFY(editor.Prompts.Asked.empty());
    QCOMPARE(dialog.StartEdit->text(), QStringLiteral("1"));
    QCOMPARE(dialog.EndEdit->text(), QStringLiteral("10"));
    QCOMPARE(dialog.FrameCountLabel->text(), QStringLiteral("10"));
    QCOMPARE(dialog.TrackBar1->minimum(), 1);
    QCOMPARE(dialog.TrackBar1->maximum(), 10);
    QVERIFY(dialog.OKBtn->isEnabled());

    // Each case sets both boxes and expects OK to be enabled only for a range inside 1 to 10 whose
    // start is not after its end. "0" is below the track bar's minimum, "11" is past the last
    // frame, an empty box fails, "5".."4" is reversed, and "4".."4" is a one-frame range that
    // passes.
    const struct {
      const char* start;
      const char* end;
      bool ok;
    } cases[] = {{"0", "10", false}, {"", "10", false}, {"1", "", false}, {"5", "4", false},
                 {"1", "11", false}, {"4", "4", true},  {"3", "5", true},  {"1", "10", true}};
    for (const auto& c : cases) {
      dialog.StartEdit->setText(QLatin1String(c.start));
      dialog.EndEdit->setText(QLatin1String(c.end));
      QVERIFY2(dialog.OKBtn->isEnabled() == c.ok, c.start);
    }
    // The selection follows the boxes while they hold numbers.
    QCOMPARE(dialog.TrackBar1->SelStart(), 1);
    QCOMPARE(dialog.TrackBar1->SelEnd(), 10);
    // The selection start is moved to 3 and the box is then cleared. It stays at 3 because an
    // empty box does not move the selection.
    dialog.StartEdit->setText(QStringLiteral("3"));
    dialog.StartEdit->clear();
    QCOMPARE(dialog.TrackBar1->SelStart(), 3);

    // Letters are swallowed as they are typed; digits and backspace work.
    dialog.StartEdit->setFocus();
    // Of "a-2x. " only the digit 2 gets through, so the box holds "2" and the selection start
    // follows it.
    QTest::keyClicks(dialog.StartEdit, QStringLiteral("a-2x. "));
    QCOMPARE(dialog.StartEdit->text(), QStringLiteral("2"));
    QCOMPARE(dialog.TrackBar1->SelStart(), 2);
    QTest::keyClick(dialog.StartEdit, Qt::Key_Backspace);
    QCOMPARE(dialog.StartEdit->text(), QString());
  }

  void SizeGroupOnlyWhileReplacing() {
    TEditorHarness editor;
    OpenSprite(editor);
    TMovieDialog dialog(editor.Prompts, *editor.Form->FSprite, editor.Form->FSurface->Surface(), editor.Form.get());
    dialog.FMovieFile = SolidMovie(editor);
    dialog.show();
    QVERIFY(Item(dialog.ReplaceGroup, 2)->isChecked());
    QVERIFY(Item(dialog.SizeGroup, 0)->isChecked());
    QVERIFY(!dialog.SizeGroup->isEnabled());
    // The default choices leave the Size group disabled and give a frame of 64 x 47 for this 320 x
    // 240 movie.
    QCOMPARE(dialog.FrameSize(), (TFrameSize{64, 47}));
    // Only the first Replace choice enables the Size group. Its second item then gives the 200 x
    // 149 size.
    QTest::mouseClick(Item(dialog.ReplaceGroup, 0), Qt::LeftButton);
    QVERIFY(dialog.SizeGroup->isEnabled());
    QTest::mouseClick(Item(dialog.SizeGroup, 1), Qt::LeftButton);
    QCOMPARE(dialog.FrameSize(), (TFrameSize{200, 149}));
    // Switching to the second Replace choice disables the group again, and the size goes back to
    // 64 x 47 even though the second Size item is still checked.
    QTest::mouseClick(Item(dialog.ReplaceGroup, 1), Qt::LeftButton);
    QVERIFY(!dialog.SizeGroup->isEnabled());
    QCOMPARE(dialog.FrameSize(), (TFrameSize{64, 47}));
  }

  // The preview is pasted into the dialog's own surface, centred at y = 208, and follows the
  // track bar both ways; the main window's surface is not touched meanwhile.
  void PreviewIsPaintedOnTheDialogsSurface() {
    TEditorHarness editor;
    OpenSprite(editor);
    // The main surface is copied before the dialog opens so the last check can show the preview
    // never drew there.
    const QImage mainBefore = editor.Form->FSurface->Image().copy();
    TMovieDialog dialog(editor.Prompts, *editor.Form->FSprite, editor.Form->FSurface->Surface(), editor.Form.get());
    dialog.FMovieFile = SolidMovie(editor);
    dialog.show();
    const QImage& image = dialog.Surface->Image();
    // This centres the 64-wide frame: (407 - 64) / 2 = 171.
    const int left = (407 - 64) / 2;
    QCOMPARE(dialog.FramePicture()->WindowRect().Left, left);
    QCOMPARE(dialog.FramePicture()->WindowRect().Top, 208);
    // On opening the track bar sits at 1, so frame 0 appears at the centre, the top-left corner
    // and the bottom-right corner (171 + 63, 208 + 46) of the 64 x 47 picture.
    QCOMPARE(FrameShownAt(image, left + 32, 208 + 23), 0);
    QCOMPARE(FrameShownAt(image, left, 208), 0);
    QCOMPARE(FrameShownAt(image, left + 63, 208 + 46), 0);
    // The values jump forwards and backwards, and include the last frame (12) and the first (1).
    // This shows the picture is redrawn for each value, not just stepped.
    for (const int frame : {5, 12, 2, 1, 11}) {
      dialog.TrackBar1->setValue(frame);
      QCOMPARE(dialog.CurrFrameLabel->text(), QString::number(frame));
      QCOMPARE(FrameShownAt(image, left + 32, 208 + 23), frame - 1);
    }
    // A larger frame at the movie's size replaces the small one whole.
    QTest::mouseClick(Item(dialog.ReplaceGroup, 0), Qt::LeftButton);
    QTest::mouseClick(Item(dialog.SizeGroup, 1), Qt::LeftButton);
    // The track bar was last set to 11, so frame 10 shows. The large frame starts at (407 - 200) /
    // 2 = 103, which puts its bottom-right pixel at (302, 356).
    QCOMPARE(FrameShownAt(image, (407 - 200) / 2 + 199, 208 + 148), 10);
    QTest::mouseClick(Item(dialog.SizeGroup, 0), Qt::LeftButton);
    // The point (245, 268) lies inside the old 200 x 149 frame but outside the new 64 x 47 one. It
    // must show the button colour, which proves the larger frame was cleared. The OR sets alpha to
    // opaque so the colours compare as equal.
    QCOMPARE(image.pixel(left + 64 + 10, 208 + 60) | 0xFF000000u,
             dialog.palette().color(QPalette::Button).rgb());
    QCOMPARE(editor.Form->FSurface->Image(), mainBefore);
  }

  // However the dialog goes (OK, Cancel, Escape, destroyed while shown), the engine draws into
  // the main window again and the active buffer is the one it was.
  void MainWindowGetsItsSurfaceBack_data() {
    // The way column selects how the dialog ends: 0 clicks OK, 1 clicks Cancel, 2 presses Escape,
    // and 3 lets the dialog be destroyed at the end of the block while still shown.
    QTest::addColumn<int>("way");
    QTest::newRow("OK") << 0;
    QTest::newRow("Cancel") << 1;
    QTest::newRow("Escape") << 2;
    QTest::newRow("destroyed") << 3;
  }

  void MainWindowGetsItsSurfaceBack() {
    QFETCH(int, way);
    TEditorHarness editor;
    OpenSprite(editor);
    // The active buffer number is saved so the test can compare it after the dialog has gone.
    const std::int32_t active = ras_get_active_buffer();
    {
      TMovieDialog dialog(editor.Prompts, *editor.Form->FSprite, editor.Form->FSurface->Surface(), editor.Form.get());
      dialog.FMovieFile = SolidMovie(editor);
      dialog.show();
      if (way == 0) QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
      if (way == 1) QTest::mouseClick(dialog.CancelBtn, Qt::LeftButton);
      if (way == 2) QTest::keyClick(&dialog, Qt::Key_Escape);
      // For way 3 the dialog is still shown here, and its destructor at the closing brace must
      // hand the surface back.
      if (way != 3) QVERIFY(!dialog.isVisible());
    }
    QCOMPARE(ras_get_active_buffer(), active);
    const QRgb fill = qRgb(1, 2, 3);
    // The whole surface is filled with a colour the paint would not produce. After FormPaint the
    // cel's top-left pixel must differ from it, which shows the engine draws into the main window
    // again.
    editor.Form->FSurface->FillAll(QColor(fill));
    editor.Form->FormPaint();
    const TRect cel = editor.Form->FCelPic->WindowRect();
    QVERIFY(editor.Form->FSurface->Image().pixel(cel.Left, cel.Top) != fill);
  }

  // Help opens the contents (the dialog has no help context of its own), which lead to the
  // dialog's page.
  void HelpOpensTheContentsThatLeadToTheDialogsPage() {
    TEditorHarness editor;
    OpenSprite(editor);
    TMovieDialog dialog(editor.Prompts, *editor.Form->FSprite, editor.Form->FSurface->Surface(), editor.Form.get());
    dialog.FMovieFile = SolidMovie(editor);
    dialog.show();
    QCOMPARE(dialog.HelpBtn->text(), QStringLiteral("&Help"));
    QTest::mouseClick(dialog.HelpBtn, Qt::LeftButton);
    // The help window is looked up among the dialog's children, so the Help button must create it
    // with the dialog as its parent.
    auto* help = dialog.findChild<THelpWindow*>();
    QVERIFY(help != nullptr);
    QVERIFY(help->isVisible());
    QCOMPARE(help->Browser->source(), HelpPageFor(kHelpContents));
    QVERIFY(help->Browser->toHtml().contains(QStringLiteral("movie.html")));
    // This follows the link found on the contents page and checks that the target page describes
    // the dialog's choices.
    help->Browser->setSource(QUrl(QStringLiteral("qrc:/help/movie.html")));
    QVERIFY(help->Browser->toPlainText().contains(QStringLiteral("Insert at current position")));
    QVERIFY(dialog.isVisible());
  }

  // ---- The command ----

  void InsertsAtEndAndShowsTheFirstCel() {
    TEditorHarness editor;
    OpenSprite(editor);
    // The open prompt returns the queued movie path. The queued script takes the place of running
    // the dialog, and its return value becomes the dialog's result.
    editor.Prompts.OpenNames.push_back(SolidMovie(editor));
    editor.Prompts.Dialogs.push_back([](QDialog& dialog) {
      auto& movie = dynamic_cast<TMovieDialog&>(dialog);
      movie.show();
      movie.StartEdit->setText(QStringLiteral("3"));
      movie.EndEdit->setText(QStringLiteral("5"));
      QTest::mouseClick(movie.OKBtn, Qt::LeftButton);
      return movie.result();
    });
    // The current cel is moved to 1 first. The new cels still go at the end, and afterwards the
    // first cel is shown.
    editor.Form->NextBtnClick();
    editor.Form->BMPAVIImportClick();
    TMainForm& form = *editor.Form;
    const TFileDialogSetup& asked = editor.Prompts.OpenSetups.back();
    QCOMPARE(asked.Filter, QStringLiteral("Animation Files|*.avi"));
    QCOMPARE(asked.DefaultExt, QStringLiteral("avi"));
    QCOMPARE(asked.InitialName, QStringLiteral("*.avi"));
    // 3 old cels plus frames 3 to 5 make 6.
    QCOMPARE(form.FSprite->CelCount(), 6);
    QCOMPARE(form.FSprite->FCurrent, 0);
    QVERIFY(form.FSpriteChanged);
    QVERIFY(!form.FCelChanged);
    QCOMPARE(editor.CelNumber(), QStringLiteral("Sprite 1 Of 6"));
    QCOMPARE(EditBuffer(form), StoredCel(form, 0));
    // Cel 3 is the first new cel, which holds movie frame 3, so the frame index is 2. Pixel (32,
    // 32) is read at 3 bytes per pixel, with the bytes taken in reverse order for red, green and
    // blue.
    const std::uint8_t* cel3 = form.FSprite->GetCel(3) + (32 * 64 + 32) * 3;
    QCOMPARE(FrameOfColour({cel3[2], cel3[1], cel3[0]}), 2);
  }

  void AnimationSizeInstallsTheNewSprite() {
    TEditorHarness editor;
    OpenSprite(editor, 16);
    editor.Prompts.OpenNames.push_back(SolidMovie(editor));
    editor.Prompts.Dialogs.push_back([](QDialog& dialog) {
      auto& movie = dynamic_cast<TMovieDialog&>(dialog);
      movie.show();
      // The first Replace choice with the movie's size rebuilds the sprite at 200 x 149. It keeps
      // depth 16 and holds frames 1 to 4.
      QTest::mouseClick(Item(movie.ReplaceGroup, 0), Qt::LeftButton);
      QTest::mouseClick(Item(movie.SizeGroup, 1), Qt::LeftButton);
      movie.EndEdit->setText(QStringLiteral("4"));
      QTest::mouseClick(movie.OKBtn, Qt::LeftButton);
      return movie.result();
    });
    editor.Form->BMPAVIImportClick();
    TMainForm& form = *editor.Form;
    QCOMPARE(form.FSprite->FWidth, 200);
    QCOMPARE(form.FSprite->FHeight, 149);
    QCOMPARE(form.FSprite->FDepth, 16);
    QCOMPARE(form.FSprite->CelCount(), 4);
    QCOMPARE(form.FCelPic->FWidth, 200);
    // The zoom picture is 8 times the sprite's height.
    QCOMPARE(form.FZoomPic->FHeight, 8 * 149);
    QCOMPARE(EditBuffer(form), StoredCel(form, 0));
    QCOMPARE(editor.CelNumber(), QStringLiteral("Sprite 1 Of 4"));
    QVERIFY(form.FSpriteChanged);
  }

  // The question comes before the dialog, and Yes stores the edit into the cel it was made in,
  // which the insert then moves behind the new cels.
  void UnstoredEditsAreStoredIntoTheirOwnCelFirst() {
    TEditorHarness editor;
    OpenSprite(editor, 8);
    TMainForm& form = *editor.Form;
    form.NextBtnClick();
    // The pixel is drawn into cel 1's work buffer and is not yet stored, so the command must ask
    // about it before the dialog opens.
    DrawPixel(form, 0, 0, 200);
    const TCelBlock edited = form.FWorkCel;
    editor.Prompts.Answers.push_back(TMessageButton::Yes);
    editor.Prompts.OpenNames.push_back(SolidMovie(editor));
    editor.Prompts.Dialogs.push_back([&](QDialog& dialog) {
      // Asked already, and stored into cel 1 before anything else changed.
      [&] { QCOMPARE(editor.Prompts.AskedTexts(), QStringList{kCelChanged}); }();
      [&] { QCOMPARE(StoredCel(form, 1), edited); }();
      auto& movie = dynamic_cast<TMovieDialog&>(dialog);
      movie.show();
      // The second Replace choice with frames 1 to 2 inserts two frames at cel 1, which pushes the
      // stored edit from cel 1 to cel 3.
      QTest::mouseClick(Item(movie.ReplaceGroup, 1), Qt::LeftButton);
      movie.EndEdit->setText(QStringLiteral("2"));
      QTest::mouseClick(movie.OKBtn, Qt::LeftButton);
      return movie.result();
    });
    form.BMPAVIImportClick();
    QCOMPARE(form.FSprite->CelCount(), 5);
    QCOMPARE(StoredCel(form, 3), edited);  // cels 1, 2 are frames 2, 1
    // The first and last cels keep their filled bytes 10 and 12, so only the inserted frames
    // differ.
    QCOMPARE(CelByte(form, 0), 10);
    QCOMPARE(CelByte(form, 4), 12);
    // The 64 x 47 frames take only the sprite's entries; the rows below them are 0.
    for (const int cel : {1, 2})
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
          // Rows are stored bottom-up, one byte per pixel at depth 8, so row y of the picture sits
          // at (63 - y) * 64. The top 47 rows hold palette indices from 10 to 245, and the rows
          // below hold 0.
          const std::uint8_t index = form.FSprite->GetCel(cel)[(63 - y) * 64 + x];
          QVERIFY(y < 47 ? index >= 10 && index <= 245 : index == 0);
        }
    // Only the one question was asked during the whole command.
    QCOMPARE(editor.Prompts.AskedTexts(), QStringList{kCelChanged});
  }

  void CancelChangesNothing() {
    TEditorHarness editor;
    OpenSprite(editor);
    TMainForm& form = *editor.Form;
    form.NextBtnClick();
    DrawPixel(form, 1, 1, 0x123456);
    // Answering No leaves the edit unstored. After Cancel the edit is still pending in cel 1's
    // work buffer and shown in the edit buffer.
    editor.Prompts.Answers.push_back(TMessageButton::No);
    editor.Prompts.OpenNames.push_back(SolidMovie(editor));
    editor.Prompts.Dialogs.push_back([](QDialog& dialog) {
      dialog.show();
      QTest::mouseClick(dynamic_cast<TMovieDialog&>(dialog).CancelBtn, Qt::LeftButton);
      return dialog.result();
    });
    const TCelStore before = form.FSprite->FCels;
    const TCelBlock work = form.FWorkCel;
    form.BMPAVIImportClick();
    QCOMPARE(form.FSprite->FCels, before);
    QCOMPARE(form.FSprite->FCurrent, 1);
    QVERIFY(form.FCelChanged);
    QCOMPARE(form.FWorkCel, work);
    QCOMPARE(EditBuffer(form), work);
    QVERIFY(!form.FSpriteChanged);
  }

  // Cancel pressed while the frames are decoded stops the import and closes the dialog.
  void CancelDuringTheImportChangesNothing() {
    TEditorHarness editor;
    OpenSprite(editor);
    TMainForm& form = *editor.Form;
    // With 40 frames the decoding runs long enough for a queued event to fire while it is under
    // way.
    editor.Prompts.OpenNames.push_back(SolidMovie(editor, 40));
    bool progressShown = false;
    editor.Prompts.Dialogs.push_back([&](QDialog& dialog) {
      auto& movie = dynamic_cast<TMovieDialog&>(dialog);
      movie.show();
      // The zero-delay timer fires from inside the event loop that runs while the frames are
      // decoded. At that moment it records that the progress bar spans 1 to 40 and that OK is
      // disabled, then presses Cancel.
      QTimer::singleShot(0, &movie, [&] {
        progressShown = movie.ProgressBar->isVisible() && movie.ProgressBar->minimum() == 1 &&
                        movie.ProgressBar->maximum() == 40 && !movie.OKBtn->isEnabled();
        movie.CancelBtn->click();
      });
      QTest::mouseClick(movie.OKBtn, Qt::LeftButton);
      // -1 reports that the dialog was still open after the import stopped.
      return movie.isVisible() ? -1 : movie.result();
    });
    const TCelStore before = form.FSprite->FCels;
    form.BMPAVIImportClick();
    QVERIFY(progressShown);
    QCOMPARE(form.FSprite->FCels, before);
    QVERIFY(!form.FSpriteChanged);
  }

  void AFrameThatCannotBeDecodedIsToldAndChangesNothing() {
    TEditorHarness editor;
    OpenSprite(editor);
    TMainForm& form = *editor.Form;
    const TCelStore before = form.FSprite->FCels;
    TMovieDialog dialog(editor.Prompts, *form.FSprite, form.FSurface->Surface(), &form);
    dialog.FMovieFile = QStringLiteral(CELWRIGHT_VIDEO_FIXTURES "/frames_larger_than_header.avi");
    dialog.show();
    QVERIFY(dialog.OKBtn->isEnabled());
    // The first Replace choice is picked, and the fixture's frame 2 then fails to decode during
    // the import.
    QTest::mouseClick(Item(dialog.ReplaceGroup, 0), Qt::LeftButton);
    QTest::mouseClick(dialog.OKBtn, Qt::LeftButton);
    QCOMPARE(editor.Prompts.Asked.size(), std::size_t{1});
    QVERIFY(editor.Prompts.Asked[0].Text.startsWith(QStringLiteral("Frame 2 of the movie cannot be decoded")));
    QVERIFY(dialog.isVisible());
    QVERIFY(!dialog.ProgressBar->isVisible());
    // After the decode failure the dialog stays open, the progress bar is hidden, the sprite was
    // not rebuilt and its cels are unchanged.
    QVERIFY(!dialog.FSpriteRecreated);
    QCOMPARE(form.FSprite->FCels, before);
  }
};

// This creates the application and runs each private slot as a test, with the _data slots
// supplying rows to the test of the same name.
QTEST_MAIN(TMovieDlgTest)
#include "MovieDlgTest.moc"
