// Opening a large sprite in the real main window, as a file manager's double-click or File -> Open
// does: a 200 x 200 sprite of 100 cels at 32 bits, read from a warm file, put in place, its first
// cel shown and the window repainted. The memory limit reads the same file into memory.
// Runs on Qt's offscreen platform: celwright_open_bench [benchmark options]

#include "document/Spritedata.h"
#include "editor/QtPrompts.h"
#include "editor/SpriteMain.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kSide = 200;
constexpr std::int32_t kCels = 100;
constexpr std::int32_t kDepth = 32;

QString WriteLargeSprite(const QTemporaryDir& dir) {
  TSpriteUnit sprite(kSide, kSide, kDepth);
  for (std::int32_t i = 0; i < kCels; ++i) {
    TCelBlock cel = sprite.NewCelBlock();
    for (std::size_t b = 0; b < cel.size(); ++b) cel[b] = static_cast<std::uint8_t>(b * 7 + i);
    sprite.AddCel(cel);
  }
  const QString path = dir.filePath(QStringLiteral("large.spr"));
  const TSpriteFileResult result = SaveSpriteFile(sprite, path.toStdString(), TSpritePalette{});
  if (!result) std::fprintf(stderr, "cannot write the sprite: %s\n", result.Reason.c_str());
  return path;
}

void BM_OpenLargeSprite(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = WriteLargeSprite(dir);
  TQtPrompts prompts;
  TMainForm form(prompts);
  form.show();
  QApplication::processEvents();
  for (auto _ : state) {
    form.OpenSpriteFile(path);
    // The repaint the open asked for.
    QApplication::processEvents();
    if (!form.FSpriteLoaded || form.FSprite->CelCount() != kCels) state.SkipWithError("not opened");
  }
  state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_OpenLargeSprite)->Unit(benchmark::kMillisecond);

void BM_OpenLargeSpriteMemoryLimit(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = WriteLargeSprite(dir);
  for (auto _ : state) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("cannot read the sprite");
    const QByteArray bytes = file.readAll();
    benchmark::DoNotOptimize(bytes.constData());
  }
  state.SetBytesProcessed(state.iterations() * QFile(path).size());
}
BENCHMARK(BM_OpenLargeSpriteMemoryLimit)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char* argv[]) {
  // The window needs no screen: Qt's offscreen platform, unless -platform says otherwise.
  std::vector<char*> qtArgs{argv[0], const_cast<char*>("-platform"),
                            const_cast<char*>("offscreen")};
  int qtArgc = static_cast<int>(qtArgs.size());
  QApplication app(qtArgc, qtArgs.data());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
