// The sprite file type as a file manager sees it (through Qt's reader of the shared-mime-info
// database, pointed at our type alone) and the icon sizes the install puts in the hicolor theme.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kDesktopDir = QStringLiteral(CELWRIGHT_DESKTOP_DIR);
const QString kSpriteType = QStringLiteral("image/x-celwright-sprite");

}  // namespace

class TDesktopFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The database is read on first use from $XDG_DATA_DIRS/mime: give it a folder that holds
    // our type as installed, beside the system's types.
    QVERIFY(FData.isValid());
    const QString packages = FData.filePath(QStringLiteral("mime/packages"));
    QVERIFY(QDir().mkpath(packages));
    QVERIFY(QFile::copy(kDesktopDir + QStringLiteral("/celwright-mime.xml"),
                        packages + QStringLiteral("/celwright.xml")));
    qputenv("XDG_DATA_DIRS", FData.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", FData.filePath(QStringLiteral("home")).toLocal8Bit());
  }

  // A sprite is recognised by its name, by its first bytes, or by both; a file that has neither
  // is not taken for one.
  void SpriteFilesAreRecognised_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("sprite");
    const QByteArray current("qmcw95\x14\x00\x0a\x00\x08\x00", 12);
    const QByteArray legacy(64, '\x0c');
    QTest::newRow("current format, .spr") << "hero.spr" << current << true;
    QTest::newRow("legacy format, .spr") << "hero.spr" << legacy << true;
    QTest::newRow("current format, no extension") << "hero" << current << true;
    QTest::newRow("current format, wrong extension") << "hero.dat" << current << true;
    QTest::newRow("upper-case extension") << "HERO.SPR" << legacy << true;
    QTest::newRow("magic not at the start") << "hero.dat" << (" " + current) << false;
    QTest::newRow("other file") << "notes.dat" << legacy << false;
  }

  void SpriteFilesAreRecognised() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, sprite);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    QCOMPARE(type.name() == kSpriteType, sprite);
    if (sprite) QCOMPARE(type.comment(), QStringLiteral("Celwright sprite"));
  }

  // Every PNG the install names by size holds an image of that size, and the scalable icon exists.
  void IconHasEverySize() {
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
      const QString path = kDesktopDir + QStringLiteral("/icons/%1/celwright.png").arg(size);
      const QImage icon(path);
      QVERIFY2(!icon.isNull(), qPrintable(path));
      QCOMPARE(icon.size(), QSize(size, size));
      QVERIFY2(icon.hasAlphaChannel(), qPrintable(path));
    }
    QVERIFY(QFile::exists(kDesktopDir + QStringLiteral("/icons/celwright.svg")));
  }

 private:
  QTemporaryDir FData;
};

QTEST_MAIN(TDesktopFilesTest)
#include "DesktopFilesTest.moc"
