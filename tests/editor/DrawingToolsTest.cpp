// The drawing tools driven by real mouse events on the window surface: strokes in both pictures,
// Fill, Capture Color, Exchange Color, the palette strip, the colour panels, the pointer position,
// and the pens across sprites of different depths.

#include "ToolTestSupport.h"

#include "editor/ToolCursors.h"

#include <QScrollBar>
#include <QToolButton>

namespace {

using TRows = std::vector<std::uint32_t>;

// A blank 6 x 4 picture.
TRows Blank(std::int32_t w = 6, std::int32_t h = 4) {
  return TRows(static_cast<std::size_t>(w * h), 0);
}

bool SameImage(const QCursor& a, const QCursor& b) {
  return a.shape() == b.shape() && a.pixmap().toImage() == b.pixmap().toImage();
}

// Pens of every depth that differ from each other and from the cel's 0.
std::uint32_t ForePen(int depth) { return depth == 8 ? 40 : depth == 16 ? 0x07E0 : 0x00123456; }
std::uint32_t BackPen(int depth) { return depth == 8 ? 90 : depth == 16 ? 0x001F : 0x00ABCDEF; }

}  // namespace

class TDrawingToolsTest : public QObject {
  Q_OBJECT

 private slots:
  void PressDrawsThePixelUnderThePointer_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<int>("button");
    for (int depth : {8, 16, 24, 32})
      for (bool zoom : {true, false})
        for (int button : {int(Qt::LeftButton), int(Qt::RightButton), int(Qt::MiddleButton)})
          QTest::addRow("%d bits, %s, button %d", depth, zoom ? "magnified" : "true size", button)
              << depth << zoom << button;
  }

  // A press on cel pixel (3, 2) sets that pixel in the edit buffer and fills the inside of its
  // magnified cell, the grid staying; the work copy takes it at the release.
  void PressDrawsThePixelUnderThePointer() {
    QFETCH(int, depth);
    QFETCH(bool, zoom);
    QFETCH(int, button);
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenPicture(editor, 6, 4, depth, Blank());
    form.FForeColor = ForePen(depth);
    form.FBackColor = BackPen(depth);
    const std::uint32_t pen = button == Qt::LeftButton ? ForePen(depth) : BackPen(depth);
    const QPoint at = PointOver(form, zoom ? TPicture::Zoom : TPicture::TrueSize, 3, 2);
    const TCelBlock before = form.FWorkCel;

    Press(form, at, Qt::MouseButton(button));

    QCOMPARE(EditPixel(form, 3, 2), std::int32_t(pen));
    QCOMPARE(EditPixel(form, 2, 2), 0);
    QVERIFY(form.FStroking);
    QVERIFY(form.FCelChanged);
    QVERIFY(!form.FSpriteChanged);
    QVERIFY(form.FWorkCel == before);
    const QRgb colour = ColourOf(form, std::int32_t(pen));
    const int zl = form.FZoomRect.Left, zt = form.FZoomRect.Top;
    QVERIFY(SurfaceArea(form, zl + 25, zt + 17, zl + 31, zt + 23, colour));
    QVERIFY(SurfaceArea(form, zl + 24, zt + 16, zl + 31, zt + 16, qRgb(255, 255, 255)));
    QVERIFY(SurfaceArea(form, zl + 24, zt + 17, zl + 24, zt + 23, qRgb(255, 255, 255)));
    QCOMPARE(SurfacePixel(form, form.FCelRect.Left + 3, form.FCelRect.Top + 2), colour);
    QCOMPARE(SurfacePixel(form, form.FCelRect.Left + 4, form.FCelRect.Top + 2), ColourOf(form, 0));

    Release(form, at, Qt::MouseButton(button));
    QVERIFY(!form.FStroking);
    QVERIFY(form.FWorkCel == EditBuffer(form));
    QVERIFY(StoredCel(form, 0) == before);
  }

  // Each reported position plots its own pixel, nothing joins them; the stroke goes on in the
  // other picture and ends with the release.
  void StrokeOverSeveralCells() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenPicture(editor, 6, 4, 24, Blank());
    form.FForeColor = 0x00FF0000;
    Press(form, PointOver(form, TPicture::Zoom, 0, 1));
    MoveTo(form, PointOver(form, TPicture::Zoom, 1, 1));
    MoveTo(form, PointOver(form, TPicture::Zoom, 4, 1));
    MoveTo(form, QPoint(form.FCelRect.Right + 20, form.FCelRect.Top));
    MoveTo(form, PointOver(form, TPicture::TrueSize, 5, 3));
    Release(form, PointOver(form, TPicture::TrueSize, 5, 3));

    const TCelBlock expected = CelOf(6, 4, 24,
                                     {0, 0, 0, 0, 0, 0,                                  //
                                      0xFF0000, 0xFF0000, 0, 0, 0xFF0000, 0,             //
                                      0, 0, 0, 0, 0, 0,                                  //
                                      0, 0, 0, 0, 0, 0xFF0000});
    QVERIFY(EditBuffer(form) == expected);
    QVERIFY(form.FWorkCel == expected);
    // Plain moves after the release draw nothing.
    MoveTo(form, PointOver(form, TPicture::Zoom, 2, 2));
    QCOMPARE(EditPixel(form, 2, 2), 0);
  }

  // Released over the palette strip, a stroke ends and the entry under the pointer becomes the
  // button's colour; coming back over the picture without a button draws nothing.
  void StrokeEndingOverThePaletteStrip() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenPicture(editor, 6, 4, 8, Blank());
    Press(form, PointOver(form, TPicture::Zoom, 1, 1), Qt::RightButton);
    const QPoint entry37(form.FPaletteRect.Left + 8 * 5 + 3, form.FPaletteRect.Top + 8 + 6);
    MoveTo(form, entry37);
    Release(form, entry37, Qt::RightButton);

    QVERIFY(!form.FStroking);
    QCOMPARE(form.FBackColor, 37u);
    QCOMPARE(form.FForeColor, 255u);
    QCOMPARE(PanelShows(form.BGPanel), PaletteColour(37));
    QVERIFY(form.FWorkCel == EditBuffer(form));
    MoveTo(form, PointOver(form, TPicture::Zoom, 2, 2));
    QCOMPARE(EditPixel(form, 2, 2), 0);

    // The strip chooses whatever the tool; the tool stays.
    ClickButton(form.FillBtn);
    Click(form, entry37, Qt::LeftButton);
    QCOMPARE(form.FForeColor, 37u);
    QCOMPARE(form.FTool, dtFill);
  }

  // A stroke whose release never arrives ends at the first move without a button, or when a
  // modal box blocks the window: the work copy holds it and plain moves draw nothing.
  void StrokeWithoutItsRelease_data() {
    QTest::addColumn<bool>("blocked");
    QTest::newRow("move without a button") << false;
    QTest::newRow("window blocked") << true;
  }
  void StrokeWithoutItsRelease() {
    QFETCH(bool, blocked);
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenPicture(editor, 6, 4, 16, Blank());
    Press(form, PointOver(form, TPicture::Zoom, 1, 1));
    if (blocked) {
      QEvent block(QEvent::WindowBlocked);
      QApplication::sendEvent(&form, &block);
      QVERIFY(!form.FStroking);
      QVERIFY(form.FWorkCel == EditBuffer(form));
    }
    PlainMove(form, PointOver(form, TPicture::Zoom, 2, 1));

    QVERIFY(!form.FStroking);
    QCOMPARE(EditPixel(form, 1, 1), 0xFFFF);
    QCOMPARE(EditPixel(form, 2, 1), 0);
    QVERIFY(form.FWorkCel == EditBuffer(form));
  }

  // Fill follows the clicked column and each row's run of the seed colour: in a U of 0, seeded
  // in the left arm, the left arm and the bar fill and the right arm does not.
  void FillFollowsTheColumnOfTheClick() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenPicture(editor, 5, 4, 8,
                {0, 9, 9, 0, 9,   //
                 0, 9, 9, 0, 9,   //
                 0, 0, 0, 0, 9,   //
                 9, 9, 9, 9, 9});
    form.FBackColor = 50;
    ClickButton(form.FillBtn);
    QVERIFY(SameImage(form.cursor(), ToolCursor(QStringLiteral("FILL"), form.devicePixelRatioF())));
    Click(form, PointOver(form, TPicture::Zoom, 0, 0), Qt::RightButton);

    const TCelBlock expected = CelOf(5, 4, 8,
                                     {50, 9, 9, 0, 9,     //
                                      50, 9, 9, 0, 9,     //
                                      50, 50, 50, 50, 9,  //
                                      9, 9, 9, 9, 9});
    QVERIFY(EditBuffer(form) == expected);
    QVERIFY(form.FWorkCel == expected);
    QVERIFY(form.FCelChanged);
    QVERIFY(form.FSpriteChanged);
    // The magnified view and the true-size picture show it.
    QCOMPARE(SurfacePixel(form, form.FZoomRect.Left + 12, form.FZoomRect.Top + 20),
             PaletteColour(50));
    QCOMPARE(SurfacePixel(form, form.FCelRect.Left + 3, form.FCelRect.Top + 2), PaletteColour(50));
    // The columns that round the buffer's width up keep their colour.
    QCOMPARE(SurfacePixel(form, form.FCelRect.Right + 1, form.FCelRect.Top + 2), PaletteColour(0));
    // One click, then the tool is Draw again, shown pressed, with the arrow.
    QCOMPARE(form.FTool, dtDraw);
    QVERIFY(form.DrawBtn->isChecked());
    QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
  }

  // Fill on a pixel of the fill colour changes nothing but still marks the cel and the sprite.
  void FillWithTheSameColour() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenPicture(editor, 6, 4, 16, Blank());
    const TCelBlock before = form.FWorkCel;
    form.FForeColor = 0;
    ClickButton(form.FillBtn);
    Click(form, PointOver(form, TPicture::TrueSize, 2, 2));
    QVERIFY(EditBuffer(form) == before);
    QVERIFY(form.FCelChanged);
    QVERIFY(form.FSpriteChanged);
  }

  // Exchange Color outside both pictures changes nothing and gives the Draw tool back.
  void ToolReleasedOutsideThePictures() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenPicture(editor, 6, 4, 24, Blank());
    const TCelBlock before = form.FWorkCel;
    ClickButton(form.XchgBtn);
    QVERIFY(SameImage(form.cursor(), ToolCursor(QStringLiteral("XCHANGE"), form.devicePixelRatioF())));
    Click(form, QPoint(form.FCelRect.Right + 30, form.FCelRect.Bottom + 30));
    QVERIFY(EditBuffer(form) == before);
    QVERIFY(!form.FCelChanged);
    QCOMPARE(form.FTool, dtDraw);
    QVERIFY(form.DrawBtn->isChecked());
    QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
  }

  // Exchange Color recolours every pixel of the clicked colour, in both separate areas.
  void ExchangeRecoloursSeparateAreas() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenPicture(editor, 5, 3, 24,
                {0x0000FF, 0, 0, 0, 0x0000FF,  //
                 0x0000FF, 0, 7, 0, 0,         //
                 0, 0, 0, 0, 0x0000FF});
    form.FForeColor = 0x00FF8000;
    ClickButton(form.XchgBtn);
    Click(form, PointOver(form, TPicture::Zoom, 4, 2));
    const TCelBlock expected = CelOf(5, 3, 24,
                                     {0xFF8000, 0, 0, 0, 0xFF8000,  //
                                      0xFF8000, 0, 7, 0, 0,         //
                                      0, 0, 0, 0, 0xFF8000});
    QVERIFY(EditBuffer(form) == expected);
    QVERIFY(form.FWorkCel == expected);
    QVERIFY(form.FCelChanged);
    QVERIFY(form.FSpriteChanged);
    QCOMPARE(SurfacePixel(form, form.FCelRect.Left, form.FCelRect.Top), qRgb(255, 128, 0));
    QCOMPARE(form.FTool, dtDraw);
  }

  // Capture Color takes the pixel's value as the button's pen and shows its colour on the panel;
  // it changes no pixel and no flag.
  void CaptureColor_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<std::uint32_t>("value");
    QTest::addColumn<int>("button");
    QTest::addColumn<QRgb>("shown");
    QTest::newRow("16-bit 0xF800, right button")
        << 16 << std::uint32_t(0xF800) << int(Qt::RightButton) << qRgb(255, 0, 0);
    QTest::newRow("8-bit index 77, left button")
        << 8 << std::uint32_t(77) << int(Qt::LeftButton) << QRgb(0);
    QTest::newRow("32-bit, middle button")
        << 32 << std::uint32_t(0x00102030) << int(Qt::MiddleButton) << qRgb(0x10, 0x20, 0x30);
  }
  void CaptureColor() {
    QFETCH(int, depth);
    QFETCH(std::uint32_t, value);
    QFETCH(int, button);
    QFETCH(QRgb, shown);
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    TRows rows = Blank();
    rows[2 * 6 + 1] = value;
    OpenPicture(editor, 6, 4, depth, rows);
    // An 8-bit pixel shows its entry of the sprite's own palette.
    if (depth == 8) shown = PaletteColour(std::int32_t(value));
    const std::uint32_t fore = form.FForeColor;
    const std::uint32_t back = form.FBackColor;
    ClickButton(form.ColorBtn);
    QVERIFY(SameImage(form.cursor(), ToolCursor(QStringLiteral("DROPPER"), form.devicePixelRatioF())));
    Click(form, PointOver(form, TPicture::Zoom, 1, 2), Qt::MouseButton(button));

    const bool left = button == Qt::LeftButton;
    QCOMPARE(left ? form.FForeColor : form.FBackColor, value);
    QCOMPARE(left ? form.FBackColor : form.FForeColor, left ? back : fore);
    QCOMPARE(PanelShows((left ? form.FGPanel : form.BGPanel)),
             shown);
    QVERIFY(!form.FCelChanged);
    QVERIFY(!form.FSpriteChanged);
    QCOMPARE(form.FTool, dtDraw);
    QVERIFY(form.DrawBtn->isChecked());
    QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
  }

  // At 32 bits the start white is 0x00FFFFFF, as white reads back from a stored cel: a drawn
  // white and a stored white are one colour for Exchange Color.
  void ThirtyTwoBitWhiteIsOneColour() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenPicture(editor, 3, 1, 32, {0xFFFFFF, 0, 0});
    QCOMPARE(form.FForeColor, 0x00FFFFFFu);
    Click(form, PointOver(form, TPicture::Zoom, 2, 0));
    QCOMPARE(EditPixel(form, 2, 0), 0x00FFFFFF);
    form.FBackColor = 0x00FF0000;
    ClickButton(form.XchgBtn);
    Click(form, PointOver(form, TPicture::Zoom, 0, 0), Qt::RightButton);
    QVERIFY(EditBuffer(form) == CelOf(3, 1, 32, {0xFF0000, 0, 0xFF0000}));
  }

  // The pens follow the panels' colours when a sprite of another depth is opened; an 8-bit
  // sprite starts again with indices 255 and 0, which the panels then show.
  void PensFollowTheDepth() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenPicture(editor, 6, 4, 24, Blank(), QStringLiteral("a.spr"));
    editor.Prompts.Colors = {QColor(255, 0, 0)};
    QTest::mouseClick(form.FGPanel, Qt::LeftButton);
    QCOMPARE(form.FForeColor, 0x00FF0000u);

    OpenPicture(editor, 6, 4, 16, Blank(), QStringLiteral("b.spr"));
    QCOMPARE(form.FForeColor, 0xF800u);
    QCOMPARE(form.FBackColor, 0u);
    Click(form, PointOver(form, TPicture::Zoom, 0, 0));
    QCOMPARE(EditPixel(form, 0, 0), 0xF800);

    OpenPicture(editor, 6, 4, 8, Blank(), QStringLiteral("c.spr"));
    QCOMPARE(form.FForeColor, 255u);
    QCOMPARE(form.FBackColor, 0u);
    QCOMPARE(PanelShows(form.FGPanel), PaletteColour(255));
    QCOMPARE(PanelShows(form.BGPanel), PaletteColour(0));

    OpenPicture(editor, 6, 4, 32, Blank(), QStringLiteral("d.spr"));
    const QRgb white = PaletteColour(255);
    QCOMPARE(form.FForeColor, std::uint32_t(white & 0xFFFFFF));
  }

  // The colour panels run the colour dialog from the panel's colour; cancelling changes nothing.
  // An 8-bit sprite chooses on the palette strip, and its panels open no dialog.
  void ColourPanels() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenPicture(editor, 6, 4, 16, Blank());
    editor.Prompts.Colors = {QColor(0, 0, 255), std::nullopt};
    QTest::mouseClick(form.BGPanel, Qt::LeftButton);
    QCOMPARE(editor.Prompts.ColorStarts.size(), std::size_t(1));
    QCOMPARE(editor.Prompts.ColorStarts[0].rgb(), qRgb(0, 0, 0));
    QCOMPARE(form.FBackColor, 0x001Fu);
    QCOMPARE(PanelShows(form.BGPanel), qRgb(0, 0, 255));
    QTest::mouseClick(form.BGPanel, Qt::LeftButton);
    QCOMPARE(form.FBackColor, 0x001Fu);

    OpenPicture(editor, 6, 4, 8, Blank(), QStringLiteral("eight.spr"));
    editor.Prompts.ClearRecord();
    QTest::mouseClick(form.FGPanel, Qt::LeftButton);
    QVERIFY(editor.Prompts.ColorStarts.empty());
  }

  // A click on the button panels, the status bar or a colour panel is no click on the pictures:
  // the chosen tool stays until it is used there.
  void ClicksOffThePicturesKeepTheTool() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenPicture(editor, 6, 4, 16, Blank());
    ClickButton(form.FillBtn);
    for (QFrame* panel : {form.SpeedPanel, form.DrawPanel}) {
      const QPoint emptySpace(panel->width() - 3, panel->height() / 2);
      QVERIFY(panel->childAt(emptySpace) == nullptr);
      QTest::mouseClick(panel, Qt::LeftButton, {}, emptySpace);
    }
    QTest::mouseClick(form.StatusBar, Qt::LeftButton, {}, QPoint(10, form.StatusBar->height() / 2));
    editor.Prompts.Colors = {std::nullopt};
    QTest::mouseClick(form.FGPanel, Qt::LeftButton);
    QCOMPARE(editor.Prompts.ColorStarts.size(), std::size_t(1));
    QCOMPARE(form.FTool, dtFill);
    QVERIFY(form.FillBtn->isChecked());
    QVERIFY(SameImage(form.cursor(), ToolCursor(QStringLiteral("FILL"), form.devicePixelRatioF())));
  }

  // The pointer's cel pixel shows in status panel 1 without a button down, from either picture;
  // "*" leads once the cel has unstored edits.
  void PointerPosition() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenPicture(editor, 20, 8, 8, Blank(20, 8));
    MoveTo(form, PointOver(form, TPicture::Zoom, 12, 3));
    QCOMPARE(form.StatusBar->PanelText(1), QStringLiteral("x = 12  y = 3"));
    MoveTo(form, QPoint(form.FZoomRect.Left, form.FZoomRect.Top));
    QCOMPARE(form.StatusBar->PanelText(1), QStringLiteral("x = 0  y = 0"));
    // Outside both pictures the last position stays.
    MoveTo(form, QPoint(form.FCelRect.Right + 40, form.FCelRect.Top));
    QCOMPARE(form.StatusBar->PanelText(1), QStringLiteral("x = 0  y = 0"));
    Click(form, PointOver(form, TPicture::TrueSize, 5, 5));
    MoveTo(form, QPoint(form.FCelRect.Left, form.FCelRect.Top));
    QCOMPARE(form.StatusBar->PanelText(1), QStringLiteral("*x = 0  y = 0"));
  }

  // The tools form one radio group, none pressed at start; the onion-skin controls exist hidden,
  // and their buttons select Capture Color.
  void ToolGroupAndOnionSkinControls() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    for (QToolButton* tool : {form.DrawBtn, form.FillBtn, form.ColorBtn, form.XchgBtn})
      QVERIFY(!tool->isChecked());
    QVERIFY(!form.OnionBackBtn->isVisible());
    QVERIFY(!form.OnionFwdBtn->isVisible());
    QVERIFY(!form.OnionColor->isVisible());
    QCOMPARE(form.OnionBackBtn->text(), QStringLiteral("OnB"));
    QCOMPARE(form.OnionFwdBtn->toolTip(), QStringLiteral("Onion Skin Next"));
    OpenPicture(editor, 6, 4, 16, Blank());
    form.FillBtn->click();
    QVERIFY(form.FillBtn->isChecked());
    form.OnionFwdBtn->click();
    QCOMPARE(form.FTool, dtCapture);
    QVERIFY(!form.FillBtn->isChecked());
    form.XchgBtn->click();
    QVERIFY(!form.OnionFwdBtn->isChecked());
  }

  // A grid column of the magnified view belongs to the pixel on its right, and the view's scroll
  // position is added before the division by 8.
  void MagnifiedViewFollowsItsScrollPosition() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    OpenPicture(editor, 120, 6, 24, Blank(120, 6));
    QVERIFY(form.HScroll->isEnabled());
    form.HScroll->setValue(80);
    const QPoint onGrid(form.FZoomRect.Left + 8, form.FZoomRect.Top + 9);
    Click(form, onGrid);
    QCOMPARE(EditPixel(form, 11, 1), 0xFFFFFF);
  }
};

QTEST_MAIN(TDrawingToolsTest)
#include "DrawingToolsTest.moc"
