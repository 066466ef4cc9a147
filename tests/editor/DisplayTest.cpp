// TPic owns its raster buffer: destroying a picture frees the buffer even when it is active.

#include "editor/Display.h"
#include "raster/raster.h"

#include <QTest>

#include <memory>

class TDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { ras_init(); }
  void cleanup() { ras_shutdown(); }

  void DestroyedPicturesLeaveEverySlotFree() {
    // More pictures than slots, each active when destroyed (the constructor leaves it active).
    for (int i = 0; i < 40; ++i) {
      auto pic = std::make_unique<TPic>(5, 3, i % 2 == 0 ? 8 : 24);
      QCOMPARE(ras_get_active_buffer(), pic->FHandle);
      pic.reset();
      QCOMPARE(ras_get_active_buffer(), -1);
    }
    std::unique_ptr<TPic> all[32];
    for (auto& pic : all) pic = std::make_unique<TPic>(2, 2, 8);
    QCOMPARE(all[31]->FHandle, 31);
  }

  void DestroyingAnInactivePictureKeepsTheActiveOne() {
    auto kept = std::make_unique<TPic>(4, 4, 16);
    auto dropped = std::make_unique<TPic>(4, 4, 8);
    kept->Open();
    dropped.reset();
    QCOMPARE(ras_get_active_buffer(), kept->FHandle);
    QCOMPARE(ras_get_memory_dc()->depth, 16);
  }
};

QTEST_MAIN(TDisplayTest)
#include "DisplayTest.moc"
