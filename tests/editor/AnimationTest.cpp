// The animation preview on the real main window: the order of the cels its ticks show, the stop
// giving back the cel being edited with its unstored edits, editing and document commands held
// off while it plays, and the Set Animation Delay dialog.

#include "ToolTestSupport.h"

#include "editor/AnimDlg.h"
#include "editor/HelpWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace {

constexpr int kCels = 4;

// Cel k of the test sprite is all palette index 20 + k.
TCelBlock PlainCel(int k) { return TCelBlock(6 * 4, static_cast<std::uint8_t>(20 + k)); }

// Opens the 4-cel sprite at cel current, with a stroke at pixel (1, 1) not yet stored.
void OpenEdited(TEditorHarness& editor, int current) {
  const QString path = editor.PathOf(QStringLiteral("anim.spr"));
  std::vector<TCelBlock> cels;
  for (int k = 0; k < kCels; ++k) cels.push_back(PlainCel(k));
  WriteSpriteFile(path, 6, 4, 8, cels);
  editor.Open(path);
  TMainForm& form = *editor.Form;
  for (int k = 0; k < current; ++k) form.NextBtnClick();
  Click(form, PointOver(form, TPicture::Zoom, 1, 1));
  QVERIFY(form.FCelChanged);
}

// Records, after every tick, which cel the true-size picture shows: k for cel k, -1 for a picture
// that is none of them (the edited cel).
class TShownCels {
 public:
  explicit TShownCels(TMainForm& form) : FForm(form) {
    // Connected after the window's own handler, so it runs once the tick has painted.
    QObject::connect(form.Timer1, &QTimer::timeout, form.Timer1, [this] { Record(); });
  }
  QList<int> Order;

 private:
  void Record() {
    const QRgb corner = SurfacePixel(FForm, FForm.FCelRect.Left, FForm.FCelRect.Top);
    const QRgb stroke = SurfacePixel(FForm, FForm.FCelRect.Left + 1, FForm.FCelRect.Top + 1);
    int shown = -1;
    for (int k = 0; k < kCels; ++k)
      if (corner == PaletteColour(20 + k) && stroke == corner) shown = k;
    Order << shown;
  }
  TMainForm& FForm;
};

// The editor as the stroke left it on cel current: nothing of the playback remains.
void VerifyEditorRestored(TEditorHarness& editor, int current, const TCelBlock& edited) {
  TMainForm& form = *editor.Form;
  QVERIFY(!form.FAnimating);
  QVERIFY(!form.Timer1->isActive());
  QVERIFY(form.FSpriteLoaded);
  QCOMPARE(form.FSprite->FCurrent, current);
  QVERIFY(form.FWorkCel == edited);
  QVERIFY(EditBuffer(form) == edited);
  QVERIFY(form.FCelChanged);
  QVERIFY(StoredCel(form, current) == PlainCel(current));
  QCOMPARE(SurfacePixel(form, form.FCelRect.Left + 1, form.FCelRect.Top + 1), PaletteColour(255));
  QCOMPARE(SurfacePixel(form, form.FCelRect.Left, form.FCelRect.Top), PaletteColour(20 + current));
  QCOMPARE(SurfacePixel(form, form.FZoomRect.Left + 12, form.FZoomRect.Top + 12),
           PaletteColour(255));
  QCOMPARE(editor.CelNumber(), QStringLiteral("Sprite %1 Of 4").arg(current + 1));
  QCOMPARE(form.PrevBtn->isEnabled(), current > 0);
  QCOMPARE(form.NextBtn->isEnabled(), current < kCels - 1);
  for (QWidget* control : std::initializer_list<QWidget*>{form.OpenBtn, form.SpeedButton1,
                                                          form.DrawBtn, form.HFlipBtn})
    QVERIFY(control->isEnabled());
  QVERIFY(form.FileNew->isEnabled());
  QVERIFY(form.OpenItem->isEnabled());
}

}  // namespace

class TAnimationTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    AnimDelay = 5;
    AnimOnce = false;
  }
  void cleanupTestCase() {
    AnimDelay = 100;
    AnimOnce = false;
  }

  // Once only: every cel from the first, each for one delay, then the cel being edited again.
  void PlaysOnceInOrder() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenEdited(editor, 2);
    const TCelBlock edited = form.FWorkCel;
    AnimOnce = true;
    TShownCels shown(form);

    ClickButton(form.AnimBtn);
    QVERIFY(form.FAnimating);
    QTRY_VERIFY_WITH_TIMEOUT(!form.FAnimating, 5000);

    QCOMPARE(shown.Order, (QList<int>{0, 1, 2, 3, -1}));
    VerifyEditorRestored(editor, 2, edited);
  }

  // Looping: after the last cel the first comes again, until Animate is pressed again.
  void LoopsUntilStopped() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenEdited(editor, 0);
    const TCelBlock edited = form.FWorkCel;
    TShownCels shown(form);

    ClickButton(form.AnimBtn);
    QTRY_VERIFY_WITH_TIMEOUT(shown.Order.size() >= 6, 5000);
    ClickButton(form.AnimBtn);

    QCOMPARE(shown.Order.mid(0, 6), (QList<int>{0, 1, 2, 3, 0, 1}));
    VerifyEditorRestored(editor, 0, edited);
  }

  // While the cels play, presses draw nothing, the editing commands are off, and New and Open
  // (menu and button) wait; Animate and Animation Speed stay.
  void EditingIsOffWhilePlaying() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenEdited(editor, 1);
    const TCelBlock edited = form.FWorkCel;
    AnimDelay = 300;
    ClickButton(form.AnimBtn);

    for (QWidget* control : std::initializer_list<QWidget*>{
             form.OpenBtn, form.SpeedButton1, form.DrawBtn, form.FillBtn, form.HFlipBtn,
             form.UndoBtn, form.SaveSprBtn, form.NextBtn, form.FGPanel})
      QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    for (QAction* item : {form.FileNew, form.OpenItem, form.SaveItem, form.Undo, form.Next1})
      QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));
    QVERIFY(form.AnimBtn->isEnabled());
    QVERIFY(form.AnimationSpeed->isEnabled());

    Press(form, PointOver(form, TPicture::Zoom, 4, 2));
    MoveTo(form, PointOver(form, TPicture::Zoom, 5, 2));
    Release(form, PointOver(form, TPicture::Zoom, 5, 2));
    QVERIFY(!form.FStroking);
    QVERIFY(form.FWorkCel == edited);

    ClickButton(form.AnimBtn);
    VerifyEditorRestored(editor, 1, edited);
  }

  // Closing while the cels play stops them first: the question is about the edited cel, and Yes
  // stores the edits, not a played cel. The timer is stopped.
  void CloseWhilePlaying() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenEdited(editor, 2);
    const TCelBlock edited = form.FWorkCel;
    ClickButton(form.AnimBtn);
    QTest::qWait(30);
    editor.Prompts.Answers = {TMessageButton::Yes, TMessageButton::Yes};
    QVERIFY(form.close());

    QCOMPARE(editor.Prompts.AskedTexts(), (QStringList{kCelChanged, kSpriteList}));
    QVERIFY(!form.Timer1->isActive());
    TSpriteUnit saved(1, 1, 8);
    TSpritePalette palette{};
    bool hasPalette = false;
    QVERIFY(LoadSpriteFile(saved, editor.PathOf(QStringLiteral("anim.spr")).toStdString(),
                           palette, hasPalette)
                .Ok);
    const std::uint8_t* cel = saved.GetCel(2);
    QVERIFY(TCelBlock(cel, cel + saved.FCelBytes) == edited);
  }

  // A window resized while the cels play is laid out at the stop.
  void ResizeWhilePlaying() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenEdited(editor, 3);
    const TCelBlock edited = form.FWorkCel;
    AnimDelay = 300;
    ClickButton(form.AnimBtn);
    const int oldCentre = form.FCelCenterX;
    form.resize(form.width() + 160, form.height() + 80);
    QTRY_VERIFY(form.FCelCenterX != oldCentre);
    ClickButton(form.AnimBtn);

    QCOMPARE(form.FCelRect.Left, form.FCelPic->FLeft);
    QVERIFY(form.FCelRect.Left > oldCentre - 3);
    VerifyEditorRestored(editor, 3, edited);
  }

  // The dialog shows the settings, follows its scroll bar, and keeps them only on OK.
  void DelayDialog() {
    AnimDelay = 100;
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    QString shownAtStart, shownAtLeftEnd;
    bool checkedAtStart = true;
    editor.Prompts.Dialogs.push_back([&](QDialog& dialog) {
      auto& anim = dynamic_cast<TAnimDialog&>(dialog);
      anim.show();
      shownAtStart = anim.TimeLabel->text();
      checkedAtStart = anim.AnimCheckBox->isChecked();
      anim.AnimScrollBar->triggerAction(QAbstractSlider::SliderToMinimum);
      shownAtLeftEnd = anim.TimeLabel->text();
      anim.AnimCheckBox->setChecked(true);
      anim.CancelBtn->click();
      return anim.result();
    });
    form.AnimationSpeed->trigger();
    QCOMPARE(shownAtStart, QStringLiteral("100"));
    QVERIFY(!checkedAtStart);
    QCOMPARE(shownAtLeftEnd, QStringLiteral("5"));
    QCOMPARE(AnimDelay, 100);
    QVERIFY(!AnimOnce);

    QString title;
    editor.Prompts.Dialogs.push_back([&](QDialog& dialog) {
      auto& anim = dynamic_cast<TAnimDialog&>(dialog);
      anim.show();
      title = anim.windowTitle();
      anim.AnimScrollBar->setValue(42);
      anim.AnimCheckBox->setChecked(true);
      anim.OKBtn->click();
      return anim.result();
    });
    form.AnimationSpeed->trigger();
    QCOMPARE(title, QStringLiteral("Set Animation Delay"));
    QCOMPARE(AnimDelay, 42);
    QVERIFY(AnimOnce);
  }

  // Help opens the help window at the dialog's page.
  void DelayDialogHelp() {
    TAnimDialog dialog;
    dialog.show();
    dialog.HelpBtn->click();
    auto* help = dialog.findChild<THelpWindow*>();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->Browser->source(), QUrl(QStringLiteral("qrc:/help/animation.html")));
    QVERIFY(help->Browser->toPlainText().contains(QStringLiteral("Do Once")));
  }
};

QTEST_MAIN(TAnimationTest)
#include "AnimationTest.moc"
