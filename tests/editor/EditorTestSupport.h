#pragma once
// Helpers for tests that drive the real main window: sprite files written from literal cels, the
// New dialog filled as a user would, and the edit buffer read back through the engine.

#include "ScriptedPrompts.h"

#include "document/Spritedata.h"
#include "editor/ColourPanel.h"
#include "editor/Display.h"
#include "editor/NewSprite.h"
#include "editor/SpriteMain.h"
#include "editor/StatusBar.h"
#include "editor/WindowSurface.h"
#include "raster/CelBlocks.h"
#include "raster/raster.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The questions the window asks before it drops unsaved work.
inline const QString kCelChanged = QStringLiteral("Cel has been changed, Save?");
inline const QString kSpriteList = QStringLiteral("Sprite list has been changed, Save?");

// The shared distinct palette as a sprite palette: every entry differs even at the 6 bits per
// component a sprite file keeps, so a lost or shifted entry shows.
inline TSpritePalette TestPalette() {
  const auto colours = test_support::distinct_palette();
  TSpritePalette palette{};
  for (std::size_t i = 0; i < palette.size(); ++i)
    palette[i] = {colours[i].red, colours[i].green, colours[i].blue};
  return palette;
}

// Writes a sprite of the given size and depth with these cels; fails the test if it cannot.
inline void WriteSpriteFile(const QString& path, std::int32_t w, std::int32_t h,
                            std::int32_t depth, const std::vector<TCelBlock>& cels,
                            const TSpritePalette& palette = TestPalette()) {
  TSpriteUnit sprite(w, h, depth);
  for (const TCelBlock& cel : cels) sprite.AddCel(cel);
  const TSpriteFileResult result = SaveSpriteFile(sprite, path.toStdString(), palette);
  QVERIFY2(result.Ok, result.Reason.c_str());
}

// A cel of bytes bytes counting up from seed: each cel of a test sprite differs from the others.
inline TCelBlock PatternCel(std::int32_t bytes, std::uint8_t seed) {
  TCelBlock cel(static_cast<std::size_t>(bytes));
  for (std::size_t i = 0; i < cel.size(); ++i) cel[i] = static_cast<std::uint8_t>(seed + 7 * i);
  return cel;
}

inline QByteArray FileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Writes the file whole; false when it cannot.
inline bool WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The edit buffer's w x h pixels as a cel block.
inline TCelBlock EditBuffer(TMainForm& form) {
  TCelBlock block = form.FSprite->NewCelBlock();
  form.FCelPic->Open();
  ras_move_to(0, ras_max_y());
  GetCelBlock(block.data(), form.FSprite->FWidth, form.FSprite->FHeight, form.FSprite->FDepth);
  return block;
}

// The native value of one cel pixel as its block bytes: 1 byte at depth 8, 2 (5-6-5, low byte
// first) at 16, blue, green, red at 24 and 32.
inline void SetCelPixel(TCelBlock& cel, std::int32_t w, std::int32_t h, std::int32_t depth,
                 std::int32_t x, std::int32_t y, std::uint32_t value) {
  const std::int32_t bpp = CelBytesPerPixel(depth);
  // Blocks hold the bottom row first.
  std::uint8_t* p = cel.data() + (static_cast<std::size_t>(h - 1 - y) * w + x) * bpp;
  for (std::int32_t i = 0; i < bpp; ++i) p[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

inline QRgb SurfacePixel(TMainForm& form, int x, int y) {
  return form.FSurface->Image().pixel(x, y) | 0xFF000000u;
}

// True when every surface pixel of the inclusive rectangle has the colour. On a mismatch the
// surface is saved beside the test's temporary files, so the wrong picture can be looked at.
inline bool SurfaceArea(TMainForm& form, int left, int top, int right, int bottom, QRgb colour) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (SurfacePixel(form, x, y) == (colour | 0xFF000000u)) continue;
      const QString saved = QDir::temp().filePath(
          QStringLiteral("%1-surface.png").arg(QLatin1String(QTest::currentTestFunction())));
      form.FSurface->Image().save(saved);
      qWarning("pixel (%d, %d) is %08x, expected %08x; surface saved to %s", x, y,
               SurfacePixel(form, x, y), colour | 0xFF000000u, qPrintable(saved));
      return false;
    }
  }
  return true;
}

inline QRgb PaletteColour(int index) {
  std::int32_t r = 0, g = 0, b = 0;
  ras_get_rgb(index, &r, &g, &b);
  return qRgb(r, g, b);
}

// Changes one pixel of the edit buffer the way the Draw tool does: the edit stays unstored.
inline void DrawPixel(TMainForm& form, std::int32_t x, std::int32_t y, std::int32_t colour) {
  form.FCelPic->Open();
  ras_set_color(colour);
  ras_point(x, y);
  form.GrabWorkCel();
  form.FCelChanged = true;
}

inline TCelBlock StoredCel(TMainForm& form, std::int32_t index) {
  const std::uint8_t* cel = form.FSprite->GetCel(index);
  return TCelBlock(cel, cel + form.FSprite->FCelBytes);
}

// Plays a user in the New dialog: types the sizes, picks depth item depthIndex (-1 keeps the
// preselected one) and presses OK once; the dialog's result, or Rejected if it stays open.
inline std::function<int(QDialog&)> FillNewSprite(const QString& width, const QString& height,
                                                  int depthIndex = -1) {
  return [=](QDialog& dialog) {
    auto& newSprite = dynamic_cast<TNewSpriteDlg&>(dialog);
    newSprite.show();
    newSprite.WidthEdit->setText(width);
    newSprite.HeightEdit->setText(height);
    if (depthIndex >= 0) {
      const auto items = newSprite.ColorGroup->findChildren<QRadioButton*>();
      items.at(depthIndex)->click();
    }
    newSprite.OKBtn->click();
    const int result = newSprite.isVisible() ? int(QDialog::Rejected) : newSprite.result();
    newSprite.hide();
    return result;
  };
}

// One main window per test, shown (so the engine is running), with scripted prompts.
class TEditorHarness {
 public:
  TEditorHarness() : Form(std::make_unique<TMainForm>(Prompts)) {
    Form->show();
    Form->activateWindow();
  }

  QString PathOf(const QString& name) const { return Dir.filePath(name); }

  void Open(const QString& path) {
    Prompts.OpenNames.push_back(path);
    Form->OpenItemClick();
  }

  void New(const QString& path, const QString& width, const QString& height, int depthIndex = -1) {
    Prompts.OpenNames.push_back(path);
    Prompts.Dialogs.push_back(FillNewSprite(width, height, depthIndex));
    Form->FileNewClick();
  }

  QString CelNumber() const { return Form->StatusBar->PanelText(2); }

  QTemporaryDir Dir;
  TScriptedPrompts Prompts;
  std::unique_ptr<TMainForm> Form;
};
