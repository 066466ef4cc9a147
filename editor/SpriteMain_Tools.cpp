// The drawing tools: the mouse over the window mapped to cel pixels, freehand strokes, Fill,
// Capture Color and Exchange Color, the colour panels and the palette strip, and the pointer
// position in the status bar.
//
// Pen values are native values of the open sprite's depth, always clean: a palette index at 8
// bits, 5-6-5 at 16, 0x00RRGGBB at 24 and 32. A 32-bit pixel read back from a stored cel has its
// top byte clear, so a pen with bits set there would make two equal whites differ for Fill and
// Exchange Color.

#include "editor/SpriteMain.h"

#include "editor/ColourPanel.h"
#include "editor/Drawing.h"
#include "editor/Prompts.h"
#include "editor/StatusBar.h"
#include "editor/ToolCursors.h"
#include "editor/WindowSurface.h"
#include "io/ColourSet.h"
#include "raster/raster.h"

#include <QButtonGroup>
#include <QFrame>
#include <QMenu>
#include <QToolButton>

#include <optional>

namespace {

// The pen a button draws with: the left button the foreground colour, the right and the middle
// button the background colour; other buttons none.
enum class TPen { None, Fore, Back };

TPen PenOf(Qt::MouseButton button) {
  if (button == Qt::LeftButton) return TPen::Fore;
  if (button == Qt::RightButton || button == Qt::MiddleButton) return TPen::Back;
  return TPen::None;
}

std::uint32_t PenValue(const TMainForm& form, TPen pen) {
  return pen == TPen::Fore ? form.FForeColor : form.FBackColor;
}

// Sets a pen and shows its colour on its panel.
void SetPen(TMainForm& form, TPen pen, std::uint32_t value, const QColor& shown) {
  (pen == TPen::Fore ? form.FForeColor : form.FBackColor) = value;
  (pen == TPen::Fore ? form.FGPanel : form.BGPanel)->SetColour(shown);
}

// The colour a native value of the edit buffer's depth shows; the edit buffer must be active.
QColor ShownColour(std::int32_t depth, std::int32_t value) {
  if (depth == 8) return EntryColour(value);
  std::int32_t r = 0, g = 0, b = 0;
  ras_color_to_rgb(value, &r, &g, &b);
  return QColor(r, g, b);
}

// The native value of colour at the edit buffer's depth; the edit buffer must be active.
std::uint32_t NativeValue(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  return static_cast<std::uint32_t>(ras_make_color(rgb.red(), rgb.green(), rgb.blue()));
}

// The cel pixel under window point (x, y): the true-size picture first, then the magnified view at
// its scroll position. Both rectangles are inclusive.
std::optional<TPoint> CelPixelAt(const TMainForm& form, int x, int y) {
  TPoint point{x, y};
  if (PointInRect(point, form.FCelRect)) return point;
  if (PointInRect(point, form.FZoomRect)) {
    const TRect& view = form.FZoomPic->FView;
    return TPoint{(view.Left + point.X) >> 3, (view.Top + point.Y) >> 3};
  }
  return std::nullopt;
}

// One pixel of a stroke: the edit buffer, the magnified cell, and the window's copy of just those.
void PlotStrokePixel(TMainForm& form, TPoint pixel) {
  const auto colour = static_cast<std::int32_t>(form.FStrokeColor);
  PutCelPixel(*form.FCelPic, pixel.X, pixel.Y, colour);
  form.FCelPic->PaintArea({pixel.X, pixel.Y, pixel.X, pixel.Y});
  PutZoomCell(*form.FZoomPic, pixel.X, pixel.Y, colour);
  form.FZoomPic->PaintArea(ZoomCellArea(pixel.X, pixel.Y));
  form.FCelChanged = true;
}

void Fill(TMainForm& form, std::uint32_t colour, TPoint pixel) {
  form.FCelPic->Open();
  ras_set_color(static_cast<std::int32_t>(colour));
  // The span stops at the cel's last column: the columns the engine adds to round the buffer's
  // width up are no part of the cel and keep their colour.
  ras_set_clip(0, form.FSprite->FWidth - 1, 0, form.FSprite->FHeight - 1);
  ras_span_fill(pixel.X, pixel.Y, ras_get_pixel(pixel.X, pixel.Y));
  form.CelEdited();
}

void Exchange(TMainForm& form, std::uint32_t colour, TPoint pixel) {
  form.FCelPic->Open();
  const std::int32_t old = ras_get_pixel(pixel.X, pixel.Y);
  ExchangeColor(*form.FCelPic, form.FSprite->FWidth, form.FSprite->FHeight, old,
                static_cast<std::int32_t>(colour));
  form.CelEdited();
}

void Capture(TMainForm& form, TPen pen, TPoint pixel) {
  form.FCelPic->Open();
  const std::int32_t value = ras_get_pixel(pixel.X, pixel.Y);
  SetPen(form, pen, static_cast<std::uint32_t>(value), ShownColour(form.FSprite->FDepth, value));
}

void RunTool(TMainForm& form, TPen pen, TPoint pixel) {
  switch (form.FTool) {
    case dtFill: Fill(form, PenValue(form, pen), pixel); break;
    case dtCapture: Capture(form, pen, pixel); break;
    case dtExchange: Exchange(form, PenValue(form, pen), pixel); break;
    case dtDraw: break;
  }
}

void ChoosePanelColour(TMainForm& form, TPen pen) {
  if (form.FPaletteShown || !form.FSprite) return;
  TColourPanel& panel = *(pen == TPen::Fore ? form.FGPanel : form.BGPanel);
  // The dialog's custom colours are those of the window's list, and on OK its slots go back into
  // the list, every other line of it kept.
  TCustomColours custom = CustomColoursOf(form.FCustomColorList);
  const std::optional<QColor> chosen = form.FPrompts->ChooseColor(panel.Colour(), custom);
  if (!chosen) return;
  StoreCustomColours(form.FCustomColorList, custom);
  form.FCelPic->Open();
  SetPen(form, pen, NativeValue(*chosen), *chosen);
}

// The onion-skin controls: two buttons of the tools' radio group and a Utility menu item, all
// hidden. The buttons share Capture Color's handler; the item has none.
QToolButton* MakeOnionButton(QWidget* panel, const char* name, const QString& caption,
                             const QString& hint) {
  auto* button = new QToolButton(panel);
  button->setObjectName(QLatin1String(name));
  button->setText(caption);
  button->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
  button->setProperty("hint", hint);
  button->setCheckable(true);
  button->setAutoRaise(true);
  button->setVisible(false);
  return button;
}

}  // namespace

void TMainForm::ConnectTools() {
  RegisterToolCursors();
  OnionBackBtn = MakeOnionButton(DrawPanel, "OnionBackBtn", QStringLiteral("OnB"),
                                 QStringLiteral("Onion Skin Prev|"));
  OnionFwdBtn = MakeOnionButton(DrawPanel, "OnionFwdBtn", QStringLiteral("OnF"),
                                QStringLiteral("Onion Skin Next|"));
  if (auto* tools = findChild<QButtonGroup*>(QStringLiteral("ToolGroup"))) {
    tools->addButton(OnionBackBtn);
    tools->addButton(OnionFwdBtn);
  }
  connect(OnionBackBtn, &QToolButton::clicked, this, &TMainForm::ColorBtnClick);
  connect(OnionFwdBtn, &QToolButton::clicked, this, &TMainForm::ColorBtnClick);
  OnionColor = UtilityMenu->addAction(QStringLiteral("&Onion Color"));
  OnionColor->setObjectName(QStringLiteral("OnionColor"));
  OnionColor->setVisible(false);

  FSurface->OnMouseDown = [this](Qt::MouseButton button, int x, int y) {
    FormMouseDown(button, x, y);
  };
  FSurface->OnMouseMove = [this](Qt::MouseButtons buttons, int x, int y) {
    FormMouseMove(buttons, x, y);
  };
  FSurface->OnMouseUp = [this](Qt::MouseButton button, int x, int y) { FormMouseUp(button, x, y); };
  connect(DrawBtn, &QToolButton::clicked, this, &TMainForm::DrawBtnClick);
  connect(FillBtn, &QToolButton::clicked, this, &TMainForm::FillBtnClick);
  connect(ColorBtn, &QToolButton::clicked, this, &TMainForm::ColorBtnClick);
  connect(XchgBtn, &QToolButton::clicked, this, &TMainForm::XchgBtnClick);
  FGPanel->OnClick = [this] { FGPanelClick(); };
  BGPanel->OnClick = [this] { BGPanelClick(); };
}

void TMainForm::DrawBtnClick() {
  FTool = dtDraw;
  setCursor(Qt::ArrowCursor);
}

void TMainForm::FillBtnClick() {
  FTool = dtFill;
  setCursor(ToolCursor(QStringLiteral("FILL"), devicePixelRatioF()));
}

void TMainForm::ColorBtnClick() {
  FTool = dtCapture;
  setCursor(ToolCursor(QStringLiteral("DROPPER"), devicePixelRatioF()));
}

void TMainForm::XchgBtnClick() {
  FTool = dtExchange;
  setCursor(ToolCursor(QStringLiteral("XCHANGE"), devicePixelRatioF()));
}

void TMainForm::FormMouseDown(Qt::MouseButton button, int x, int y) {
  if (!FSpriteLoaded || FTool != dtDraw) return;
  const TPen pen = PenOf(button);
  const std::optional<TPoint> pixel = CelPixelAt(*this, x, y);
  if (pen == TPen::None || !pixel) return;
  FStroking = true;
  FStrokeColor = PenValue(*this, pen);
  PlotStrokePixel(*this, *pixel);
  ShowCursorPos(pixel->X, pixel->Y);
}

void TMainForm::FormMouseMove(Qt::MouseButtons buttons, int x, int y) {
  if (!FSpriteLoaded) return;
  // A stroke whose release went elsewhere ends at the first move with no button down, so that
  // plain moves never draw.
  if (buttons == Qt::NoButton) EndStroke();
  const std::optional<TPoint> pixel = CelPixelAt(*this, x, y);
  if (!pixel) return;
  if (FStroking) PlotStrokePixel(*this, *pixel);
  ShowCursorPos(pixel->X, pixel->Y);
}

void TMainForm::FormMouseUp(Qt::MouseButton button, int x, int y) {
  if (!FSpriteLoaded) return;
  EndStroke();
  TPoint point{x, y};
  if (FPaletteShown && PointInRect(point, FPaletteRect)) {
    PickPaletteColor(button, point.X, point.Y);
    return;
  }
  if (FTool == dtDraw) return;
  const TPen pen = PenOf(button);
  const std::optional<TPoint> pixel = CelPixelAt(*this, x, y);
  if (pen != TPen::None && pixel) RunTool(*this, pen, *pixel);
  // Fill, Capture Color and Exchange Color act once, then the tool is Draw again.
  DrawBtn->click();
  DrawBtn->setChecked(true);
}

void TMainForm::EndStroke() {
  if (!FStroking) return;
  GrabWorkCel();
  FStroking = false;
}

void TMainForm::ShowCursorPos(int x, int y) {
  StatusBar->SetPanelText(1, QStringLiteral("%1x = %2  y = %3")
                                 .arg(FCelChanged ? QStringLiteral("*") : QString())
                                 .arg(x)
                                 .arg(y));
}

void TMainForm::PickPaletteColor(Qt::MouseButton button, int x, int y) {
  const TPen pen = PenOf(button);
  if (pen == TPen::None) return;
  FPalettePic->Open();
  const std::int32_t index = (y / 8) * 32 + x / 8;
  SetPen(*this, pen, static_cast<std::uint32_t>(index), EntryColour(index));
}

void TMainForm::FGPanelClick() { ChoosePanelColour(*this, TPen::Fore); }

void TMainForm::BGPanelClick() { ChoosePanelColour(*this, TPen::Back); }

void TMainForm::MatchPensToDepth() {
  const std::int32_t depth = FSprite->FDepth;
  if (depth == FPenDepth) return;
  FPenDepth = depth;
  FCelPic->Open();
  if (depth == 8) {
    SetPen(*this, TPen::Fore, 255, EntryColour(255));
    SetPen(*this, TPen::Back, 0, EntryColour(0));
    return;
  }
  FForeColor = NativeValue(FGPanel->Colour());
  FBackColor = NativeValue(BGPanel->Colour());
}
