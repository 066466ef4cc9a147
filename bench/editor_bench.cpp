// The edit view's whole repaint for the largest sprite the New dialog allows (200 x 200): the
// magnified view rebuilt from the edit buffer, then both pictures pasted into the window surface.
// The memory limit moves the same bytes with memset and memcpy: what the repaint writes into the
// magnified view, and what the pastes write into the surface.

#include "editor/Display.h"
#include "editor/Drawing.h"
#include "editor/QtPrompts.h"
#include "editor/SpriteMain.h"
#include "raster/raster.h"

#include <QApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr std::int32_t kCel = 200;
constexpr std::int32_t kZoom = 8 * kCel;
// A surface big enough for the whole magnified view beside the true-size picture.
constexpr std::int32_t kSurfaceWidth = kZoom + 20 + kCel;
constexpr std::int32_t kSurfaceHeight = kZoom + 20;

struct TBenchWindow {
  std::vector<std::uint32_t> Pixels =
      std::vector<std::uint32_t>(static_cast<std::size_t>(kSurfaceWidth) * kSurfaceHeight);
  ras_surface Surface{Pixels.data(), kSurfaceWidth, kSurfaceHeight, kSurfaceWidth * 4, nullptr,
                      nullptr};
  ras_palette* Palette = nullptr;

  TBenchWindow() {
    ras_set_window_dc(&Surface);
    Palette = ras_make_default_palette();
    ras_realize_palette(Palette);
    ras_init();
  }
  ~TBenchWindow() {
    ras_shutdown();
    ras_delete_palette(Palette);
    ras_set_window_dc(nullptr);
  }
};

void BM_EditViewRepaint(benchmark::State& state) {
  const auto depth = static_cast<std::int32_t>(state.range(0));
  TBenchWindow window;
  {
    TPic zoom(kZoom, kZoom, depth);
    TPic cel(kCel, kCel, depth);
    // A cel of many different colours, so no pixel repeats its neighbour's colour.
    for (std::int32_t y = 0; y < kCel; ++y) {
      for (std::int32_t x = 0; x < kCel; ++x) {
        ras_set_color(x * 131 + y * 977 + 12345);
        ras_point(x, y);
      }
    }
    zoom.SetPosition(0, 0);
    cel.SetPosition(kZoom + 20, 0);
    ClearViews(zoom, cel);
    for (auto _ : state) {
      RenderZoom(cel, zoom, kCel, kCel, depth);
      zoom.Paint();
      cel.Paint();
      benchmark::DoNotOptimize(window.Pixels.data());
      benchmark::ClobberMemory();
    }
    ras_close_buffer();
  }
  const std::int64_t bytesPerPixel = depth / 8;
  state.SetBytesProcessed(state.iterations() *
                          (49LL * kCel * kCel * bytesPerPixel + 4LL * (kZoom * kZoom + kCel * kCel)));
}
BENCHMARK(BM_EditViewRepaint)->Arg(8)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMillisecond);

// The same bytes at memory speed: the magnified view's cells set, the surface written from a
// buffer of the picture's size.
void BM_EditViewRepaintMemoryLimit(benchmark::State& state) {
  const auto bytesPerPixel = static_cast<std::size_t>(state.range(0) / 8);
  std::vector<std::uint8_t> zoom(static_cast<std::size_t>(kZoom) * kZoom * bytesPerPixel);
  const std::size_t cellBytes = 49 * static_cast<std::size_t>(kCel) * kCel * bytesPerPixel;
  const std::size_t surfaceBytes = 4 * (static_cast<std::size_t>(kZoom) * kZoom + kCel * kCel);
  std::vector<std::uint8_t> source(surfaceBytes, 1);
  std::vector<std::uint8_t> surface(surfaceBytes);
  std::uint8_t value = 0;
  for (auto _ : state) {
    std::memset(zoom.data(), ++value, cellBytes);
    std::memcpy(surface.data(), source.data(), surfaceBytes);
    benchmark::DoNotOptimize(zoom.data());
    benchmark::DoNotOptimize(surface.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(cellBytes + surfaceBytes));
}
BENCHMARK(BM_EditViewRepaintMemoryLimit)
    ->Arg(8)
    ->Arg(16)
    ->Arg(24)
    ->Arg(32)
    ->Unit(benchmark::kMillisecond);

}  // namespace

// ---- The tools in the real window ----
// A 1920 x 1080 main window on the offscreen platform with a 200 x 200 sprite: one plotted point
// end to end (the cel pixel, the magnified cell, the paste of just those into the surface, and
// the widget's repaint of just those), beside the full repaint of the same view; a Fill of the
// whole cel; one animation tick. Each iteration ends when the widget has painted.

namespace {

QApplication& BenchApp() {
  static int argc = 1;
  static char name[] = "celwright_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication app(argc, argv);
  return app;
}

struct TBenchForm {
  TQtPrompts Prompts;
  std::unique_ptr<TMainForm> Form;

  TBenchForm(std::int32_t depth, std::int32_t cels) {
    BenchApp();
    Form = std::make_unique<TMainForm>(Prompts);
    Form->resize(1920, 1080);
    Form->show();
    QApplication::processEvents();
    auto sprite = std::make_unique<TSpriteUnit>(kCel, kCel, depth);
    for (std::int32_t k = 0; k < cels; ++k) {
      TCelBlock cel = sprite->NewCelBlock();
      for (std::size_t i = 0; i < cel.size(); ++i)
        cel[i] = static_cast<std::uint8_t>(k == 0 ? 0 : 11 + 7 * i + 31 * k);
      sprite->AddCel(std::move(cel));
    }
    sprite->FCurrent = 0;
    Form->InstallSprite(std::move(sprite));
    QApplication::processEvents();
  }
  ~TBenchForm() {
    Form->FCelChanged = false;
    Form->FSpriteChanged = false;
    Form->close();
  }
};

// The window point over cel pixel (x, y) of the magnified view.
QPoint ZoomPoint(const TMainForm& form, std::int32_t x, std::int32_t y) {
  return {form.FZoomRect.Left + 8 * x + 4, form.FZoomRect.Top + 8 * y + 4};
}

void BM_PlotPoint(benchmark::State& state) {
  TBenchForm bench(static_cast<std::int32_t>(state.range(0)), 1);
  TMainForm& form = *bench.Form;
  const QPoint start = ZoomPoint(form, 0, 0);
  form.FormMouseDown(Qt::LeftButton, start.x(), start.y());
  std::int32_t i = 0;
  for (auto _ : state) {
    // A diagonal walk over cells the view shows, so every point is another pixel.
    const QPoint at = ZoomPoint(form, i % 100, (i / 100) % 100);
    ++i;
    form.FormMouseMove(Qt::LeftButton, at.x(), at.y());
    QApplication::processEvents();
  }
  form.FormMouseUp(Qt::LeftButton, start.x(), start.y());
}
BENCHMARK(BM_PlotPoint)->Arg(8)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

void BM_WindowFullRepaint(benchmark::State& state) {
  TBenchForm bench(static_cast<std::int32_t>(state.range(0)), 1);
  TMainForm& form = *bench.Form;
  for (auto _ : state) {
    form.RenderZoom();
    form.FZoomPic->Paint();
    form.FCelPic->Paint();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_WindowFullRepaint)->Arg(8)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

// Fill of the whole blank cel, in one colour and the other by turns, so every fill repaints all.
void BM_FillWholeCel(benchmark::State& state) {
  const auto depth = static_cast<std::int32_t>(state.range(0));
  TBenchForm bench(depth, 1);
  TMainForm& form = *bench.Form;
  const QPoint at = ZoomPoint(form, 50, 50);
  std::int32_t i = 0;
  for (auto _ : state) {
    form.FForeColor = ++i % 2 == 1 ? 5 : 0;
    form.FTool = dtFill;
    form.FormMouseUp(Qt::LeftButton, at.x(), at.y());
    QApplication::processEvents();
  }
}
BENCHMARK(BM_FillWholeCel)->Arg(8)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

// One tick of playback: the next stored cel put into the edit buffer and shown.
void BM_AnimationTick(benchmark::State& state) {
  TBenchForm bench(static_cast<std::int32_t>(state.range(0)), 4);
  TMainForm& form = *bench.Form;
  form.AnimBtnClick();
  // The ticks are driven here, not by the timer.
  form.Timer1->stop();
  for (auto _ : state) {
    form.Timer1Timer();
    QApplication::processEvents();
  }
  form.StopAnimation();
}
BENCHMARK(BM_AnimationTick)->Arg(8)->Arg(16)->Arg(24)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
