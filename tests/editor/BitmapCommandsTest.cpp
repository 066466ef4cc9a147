// Bitmaps -> Import and Export through the real main window: the file dialog, Cut Sprites and
// Choose Export Format filled as a user would, the warnings, the cel question, the palette, and
// the stored cels and files that result.

#include "EditorTestSupport.h"
#include "PictureFiles.h"

#include "editor/BMPChoice.h"
#include "editor/CutDlg.h"
#include "editor/HelpWindow.h"
#include "editor/ProgressWindow.h"
#include "io/EnginePalette.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>

using picture_files::Bmp24;
using picture_files::Bmp8;

namespace {

// A colour for every pixel of a sheet, different between neighbouring cells.
std::uint32_t SheetColour(int x, int y) {
  return static_cast<std::uint32_t>(((x * 5) & 0xFF) << 16 | ((y * 7) & 0xFF) << 8 |
                                    (((x + y) * 3) & 0xFF));
}

// The 24-bit cel holding cell (row, column) of a SheetColour picture.
TCelBlock SheetCell(int w, int h, int row, int column) {
  TCelBlock cel(static_cast<std::size_t>(3 * w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      SetCelPixel(cel, w, h, 24, x, y, SheetColour(column * w + x, row * h + y));
  return cel;
}

// What Cut Sprites showed when it opened.
struct TCutSeen {
  QString Rows;
  QString Columns;
  bool PaletteOffered = false;
};

// Plays a user in Cut Sprites: types the three fields, ticks the palette box if asked, presses OK.
std::function<int(QDialog&)> FillCut(const QString& row, const QString& column,
                                     const QString& number, bool palette = false,
                                     TCutSeen* seen = nullptr) {
  return [=](QDialog& dialog) {
    auto& cut = dynamic_cast<TCutDialog&>(dialog);
    cut.show();
    if (seen != nullptr)
      *seen = {cut.RowLabel->text(), cut.ColLabel->text(), cut.PalCheckBox->isEnabled()};
    cut.RowEdit->setText(row);
    cut.ColEdit->setText(column);
    cut.NumEdit->setText(number);
    cut.PalCheckBox->setChecked(palette);
    QTest::mouseClick(cut.OKBtn, Qt::LeftButton);
    const int result = cut.isVisible() ? int(QDialog::Rejected) : cut.result();
    cut.hide();
    return result;
  };
}

std::function<int(QDialog&)> CancelDialog() {
  return [](QDialog& dialog) {
    dialog.show();
    dialog.reject();
    return dialog.result();
  };
}

// Plays a user in Choose Export Format: picks item choice and presses OK.
std::function<int(QDialog&)> ChooseFormat(int choice) {
  return [=](QDialog& dialog) {
    auto& formats = dynamic_cast<TPicChoiceDlg&>(dialog);
    formats.show();
    formats.BMPGroup->findChildren<QRadioButton*>().at(choice)->click();
    QTest::mouseClick(formats.OKBtn, Qt::LeftButton);
    formats.hide();
    return formats.result();
  };
}

}  // namespace

class TBitmapCommandsTest : public QObject {
  Q_OBJECT

 private slots:
  // The 100 x 50 sheet for a 16 x 16 sprite has 3 rows of 6 cells; start row 2, column 5,
  // number 4 takes cells (1, 4), (1, 5), (2, 0) and (2, 1), appended after the sprite's cel, and
  // the first cel is shown. The upper-case name is read as a BMP.
  void ImportCutsTheChosenCells() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    editor.New(editor.PathOf("hero.spr"), "16", "16", 2);
    const QString sheet = editor.PathOf("SHEET.BMP");
    QVERIFY(WriteFile(sheet, Bmp24(100, 50, SheetColour)));
    form.AddBtnClick();
    QCOMPARE(form.FSprite->FCurrent, 1);
    editor.Prompts.ClearRecord();

    TCutSeen seen;
    editor.Prompts.OpenNames.push_back(sheet);
    editor.Prompts.Dialogs.push_back(FillCut("2", "5", "4", false, &seen));
    form.BitmapImport->trigger();

    QCOMPARE(editor.Prompts.OpenSetups.size(), std::size_t{1});
    const TFileDialogSetup& setup = editor.Prompts.OpenSetups[0];
    QCOMPARE(setup.Filter, QStringLiteral("Graphics Files|*.pcx;*.bmp;*.jpg;*.PCX;*.BMP;*.JPG"));
    QCOMPARE(setup.DefaultExt, QStringLiteral("pcx"));
    QCOMPARE(setup.InitialName, QStringLiteral("*.pcx;*.bmp;*.jpg"));
    QCOMPARE(seen.Rows, QStringLiteral("3"));
    QCOMPARE(seen.Columns, QStringLiteral("6"));
    QVERIFY(!seen.PaletteOffered);
    QVERIFY(editor.Prompts.Asked.empty());

    QCOMPARE(form.FSprite->CelCount(), 6);
    const int cells[][2] = {{1, 4}, {1, 5}, {2, 0}, {2, 1}};
    for (int i = 0; i < 4; ++i)
      QVERIFY2(StoredCel(form, 2 + i) == SheetCell(16, 16, cells[i][0], cells[i][1]),
               qPrintable(QStringLiteral("cel %1").arg(2 + i)));
    QCOMPARE(form.FSprite->FCurrent, 0);
    QVERIFY(EditBuffer(form) == StoredCel(form, 0));
    QCOMPARE(editor.CelNumber(), QStringLiteral("Sprite 1 Of 6"));
    QVERIFY(form.FSpriteChanged);
    QVERIFY(!form.FCelChanged);
    QVERIFY(!form.PrevBtn->isEnabled());
  }

  void CutDialogRefusals_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("row 0") << "RowEdit" << "0" << "Starting Row must be 1 or more.";
    QTest::newRow("column -1") << "ColEdit" << "-1" << "Starting Column must be 1 or more.";
    QTest::newRow("letters") << "RowEdit" << "x" << "Starting Row must be a whole number.";
    QTest::newRow("empty") << "NumEdit" << "" << "Number must be a whole number.";
    QTest::newRow("overflow") << "ColEdit" << "99999999999" << "Starting Column is too large.";
  }

  // A start below 1, a number that is not whole or one that overflows is refused with a message
  // and the dialog stays open; once mended, OK cuts.
  void CutDialogRefusals() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    editor.New(editor.PathOf("hero.spr"), "16", "16", 2);
    const QString sheet = editor.PathOf("sheet.bmp");
    QVERIFY(WriteFile(sheet, Bmp24(100, 50, SheetColour)));

    bool stayedOpen = false;
    editor.Prompts.OpenNames.push_back(sheet);
    editor.Prompts.Dialogs.push_back([&](QDialog& dialog) {
      auto& cut = dynamic_cast<TCutDialog&>(dialog);
      cut.show();
      auto* edit = cut.findChild<QLineEdit*>(field);
      edit->setText(text);
      QTest::mouseClick(cut.OKBtn, Qt::LeftButton);
      stayedOpen = cut.isVisible();
      edit->setText(QStringLiteral("1"));
      QTest::mouseClick(cut.OKBtn, Qt::LeftButton);
      return cut.isVisible() ? int(QDialog::Rejected) : cut.result();
    });
    form.BitmapImportClick();

    QVERIFY(stayedOpen);
    QCOMPARE(editor.Prompts.AskedTexts(), QStringList{message});
    QCOMPARE(editor.Prompts.Asked[0].Kind, TMessageKind::Error);
    QCOMPARE(form.FSprite->CelCount(), 2);
    QVERIFY(StoredCel(form, 1) == SheetCell(16, 16, 0, 0));
  }

  void RefusedFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("begins");
    QTest::addColumn<int>("buttons");
    const QByteArray bmp = Bmp24(4, 4, SheetColour);
    QTest::newRow("not a PCX") << "bad.pcx" << QByteArray(200, 'x')
                               << "Cannot read PCX File bad.pcx\n" << int(TMessageButtons::Yes);
    QTest::newRow("short BMP") << "short.bmp" << bmp.left(60) << "Cannot read BMP File short.bmp\n"
                               << int(TMessageButtons::Yes);
    QTest::newRow("JPG") << "photo.JPG" << bmp << "Cannot read JPG File photo.JPG\n"
                         << int(TMessageButtons::Yes);
    QTest::newRow("another type") << "pic.gif" << bmp << "pic.gif cannot be imported"
                                  << int(TMessageButtons::OK);
  }

  // A picture that cannot be read is a warning with its reason after the name; nothing changes,
  // and the cutting dialog never opens.
  void RefusedFiles() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, begins);
    QFETCH(int, buttons);
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    editor.New(editor.PathOf("hero.spr"), "8", "8");
    const QString path = editor.PathOf(name);
    QVERIFY(WriteFile(path, bytes));
    const TSpritePalette palette = ReadEnginePalette();
    editor.Prompts.OpenNames.push_back(path);
    bool cutShown = false;
    editor.Prompts.Dialogs.push_back([&](QDialog&) {
      cutShown = true;
      return int(QDialog::Rejected);
    });
    form.BitmapImportClick();

    QCOMPARE(editor.Prompts.Asked.size(), std::size_t{1});
    const TAskedMessage& asked = editor.Prompts.Asked[0];
    QVERIFY2(asked.Text.startsWith(begins), qPrintable(asked.Text));
    QVERIFY(asked.Text.size() > begins.size());
    QCOMPARE(asked.Kind, TMessageKind::Warning);
    QCOMPARE(int(asked.Buttons), buttons);
    QVERIFY(!cutShown);
    QCOMPARE(form.FSprite->CelCount(), 1);
    QVERIFY(!form.FSpriteChanged);
    QVERIFY(ReadEnginePalette() == palette);
  }

  void CelQuestion_data() {
    QTest::addColumn<bool>("store");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }

  // Unstored edits of cel 2 are offered once, before the cels are added, and stored into cel 2;
  // cel 1 and the new cel never get them.
  void CelQuestion() {
    QFETCH(bool, store);
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    WriteSpriteFile(editor.PathOf("a.spr"), 16, 16, 24,
                    {PatternCel(768, 1), PatternCel(768, 60)});
    editor.Open(editor.PathOf("a.spr"));
    form.NextBtnClick();
    const TCelBlock cel0 = StoredCel(form, 0);
    const TCelBlock cel1 = StoredCel(form, 1);
    DrawPixel(form, 3, 4, 0x00FF00);
    const TCelBlock edited = EditBuffer(form);
    const QString sheet = editor.PathOf("sheet.bmp");
    QVERIFY(WriteFile(sheet, Bmp24(32, 16, SheetColour)));

    editor.Prompts.Answers = {store ? TMessageButton::Yes : TMessageButton::No};
    editor.Prompts.OpenNames.push_back(sheet);
    editor.Prompts.Dialogs.push_back(FillCut("1", "2", "1"));
    form.BitmapImportClick();

    QCOMPARE(editor.Prompts.AskedTexts(), QStringList{kCelChanged});
    QCOMPARE(editor.Prompts.Unanswered, 0);
    QCOMPARE(form.FSprite->CelCount(), 3);
    QVERIFY(StoredCel(form, 0) == cel0);
    QVERIFY(StoredCel(form, 1) == (store ? edited : cel1));
    QVERIFY(StoredCel(form, 2) == SheetCell(16, 16, 0, 1));
    QCOMPARE(form.FSprite->FCurrent, 0);
    QVERIFY(EditBuffer(form) == cel0);
    QVERIFY(!form.FCelChanged);
  }

  // Cancel in Cut Sprites after an 8-bit BMP was read: no cel, no question, the palette as it
  // was, and no raster buffer left behind.
  void CancelKeepsEverything() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    editor.New(editor.PathOf("hero.spr"), "8", "8");
    DrawPixel(form, 1, 1, 30);
    const QString sheet = editor.PathOf("sheet.bmp");
    std::vector<std::uint8_t> indices(16 * 8);
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<std::uint8_t>(i % 4);
    QVERIFY(WriteFile(sheet, Bmp8(16, 8, indices, {0xFF0000, 0x00FF00, 0x0000FF, 0x123456})));
    const TSpritePalette palette = ReadEnginePalette();
    const QImage surface = form.FSurface->Image().copy();

    editor.Prompts.OpenNames.push_back(sheet);
    editor.Prompts.Dialogs.push_back(CancelDialog());
    form.BitmapImportClick();

    QVERIFY(editor.Prompts.Asked.empty());
    QCOMPARE(form.FSprite->CelCount(), 1);
    QVERIFY(form.FCelChanged);
    QVERIFY(ReadEnginePalette() == palette);
    QCOMPARE(form.FSurface->Image(), surface);
    int used = 0;
    for (int handle = 0; handle < 32; ++handle) used += ras_open_buffer(handle) != -2;
    QCOMPARE(used, 3);
  }

  // An 8-bit BMP's colours come with its cels: the new cels show the picture's colours on the
  // window, and the strip is repainted with them.
  void EightBitBmpBringsItsColours() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    editor.New(editor.PathOf("hero.spr"), "8", "8");
    std::vector<std::uint8_t> indices(16 * 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) indices[static_cast<std::size_t>(y * 16 + x)] = x < 8 ? 1 : 2;
    const QString sheet = editor.PathOf("two.bmp");
    QVERIFY(WriteFile(sheet, Bmp8(16, 8, indices, {0x000000, 0xF04010, 0x20C0E0})));

    editor.Prompts.OpenNames.push_back(sheet);
    editor.Prompts.Dialogs.push_back(FillCut("1", "1", "2"));
    form.BitmapImportClick();
    QCOMPARE(form.FSprite->CelCount(), 3);
    form.LastBtnClick();

    const std::uint8_t index = StoredCel(form, 2)[0];
    QCOMPARE(PaletteColour(index), qRgb(0x20, 0xC0, 0xE0));
    const TRect cel = form.FCelRect;
    QVERIFY(SurfaceArea(form, cel.Left, cel.Top, cel.Right, cel.Bottom, qRgb(0x20, 0xC0, 0xE0)));
    QVERIFY(SurfaceArea(form, form.FPaletteRect.Left + 8 * (index % 32),
                        form.FPaletteRect.Top + 8 * (index / 32),
                        form.FPaletteRect.Left + 8 * (index % 32) + 7,
                        form.FPaletteRect.Top + 8 * (index / 32) + 7, qRgb(0x20, 0xC0, 0xE0)));
  }

  // A picture smaller than one cel has a grid of no cells: the dialog shows 0 and 0, and OK adds
  // nothing and leaves the sprite unchanged.
  void PictureSmallerThanACel() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    editor.New(editor.PathOf("hero.spr"), "16", "16", 2);
    const QString small = editor.PathOf("small.bmp");
    QVERIFY(WriteFile(small, Bmp24(8, 20, SheetColour)));
    TCutSeen seen;
    editor.Prompts.OpenNames.push_back(small);
    editor.Prompts.Dialogs.push_back(FillCut("1", "1", "5", false, &seen));
    form.BitmapImportClick();
    QCOMPARE(seen.Rows, QStringLiteral("1"));
    QCOMPARE(seen.Columns, QStringLiteral("0"));
    QVERIFY(editor.Prompts.Asked.empty());
    QCOMPARE(form.FSprite->CelCount(), 1);
    QVERIFY(!form.FSpriteChanged);
  }

  void CutDialogLayout_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("paletteOffered");
    QTest::newRow("8 bits") << 8 << true;
    QTest::newRow("16 bits") << 16 << false;
    QTest::newRow("32 bits") << 32 << false;
  }

  // Captions, start values and the palette box; every caption fits its text and ends before the
  // field or value beside it.
  void CutDialogLayout() {
    QFETCH(int, depth);
    QFETCH(bool, paletteOffered);
    TScriptedPrompts prompts;
    TCutDialog dialog(prompts, TSheetGrid{6, 3}, depth);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Cut Sprites"));
    QVERIFY(dialog.width() >= 313);
    QCOMPARE(dialog.height(), 151);
    QCOMPARE(dialog.RowLabel->text(), QStringLiteral("3"));
    QCOMPARE(dialog.ColLabel->text(), QStringLiteral("6"));
    for (const QLineEdit* edit : {dialog.RowEdit, dialog.ColEdit, dialog.NumEdit})
      QCOMPARE(edit->text(), QStringLiteral("1"));
    QCOMPARE(dialog.PalCheckBox->text(), QStringLiteral("Use Bitmap Palette"));
    QVERIFY(!dialog.PalCheckBox->isChecked());
    QCOMPARE(dialog.PalCheckBox->isEnabled(), paletteOffered);
    QVERIFY(dialog.OKBtn->isDefault());
    const struct {
      const QLabel* Caption;
      const QWidget* Beside;
      const char* Text;
    } rows[] = {{dialog.Label1, dialog.RowLabel, "Rows"},
                {dialog.Label2, dialog.ColLabel, "Columns"},
                {dialog.Label3, dialog.RowEdit, "Starting Row"},
                {dialog.Label4, dialog.ColEdit, "Starting Column"},
                {dialog.Label5, dialog.NumEdit, "Number"}};
    for (const auto& row : rows) {
      QCOMPARE(row.Caption->text(), QLatin1String(row.Text));
      QVERIFY(row.Caption->font().bold());
      QVERIFY2(QFontMetrics(row.Caption->font()).horizontalAdvance(row.Caption->text()) <=
                   row.Caption->width(),
               row.Text);
      QVERIFY2(row.Caption->geometry().right() < row.Beside->geometry().left(), row.Text);
      QVERIFY(dialog.Bevel1->geometry().contains(row.Beside->geometry()));
    }
    QVERIFY(QRect(QPoint(0, 0), dialog.size()).contains(dialog.Bevel1->geometry()));
    QVERIFY(QRect(QPoint(0, 0), dialog.size()).contains(dialog.CancelBtn->geometry()));
  }

  void ExportDialogLayout() {
    TScriptedPrompts prompts;
    TPicChoiceDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose Export Format"));
    QCOMPARE(dialog.size(), QSize(255, 181));
    QCOMPARE(dialog.BMPGroup->title(), QStringLiteral("Available Exports"));
    const auto items = dialog.BMPGroup->findChildren<QRadioButton*>();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0]->text(), QStringLiteral("PC Paint PCX Format"));
    QCOMPARE(items[1]->text(), QStringLiteral("Windows BMP Format"));
    QVERIFY(items[0]->isChecked());
    QCOMPARE(dialog.Choice(), 0);
    QCOMPARE(dialog.HelpBtn->text(), QStringLiteral("&Help"));
    for (const QWidget* control : {static_cast<QWidget*>(dialog.OKBtn),
                                   static_cast<QWidget*>(dialog.CancelBtn),
                                   static_cast<QWidget*>(dialog.HelpBtn),
                                   static_cast<QWidget*>(dialog.BMPGroup)})
      QVERIFY(QRect(QPoint(0, 0), dialog.size()).contains(control->geometry()));
  }

  // Help opens the help window's contents, which lead to the export page.
  void ExportHelpButton() {
    QWidget owner;
    TPicChoiceDlg dialog(&owner);
    dialog.show();
    QTest::mouseClick(dialog.HelpBtn, Qt::LeftButton);
    // The help window belongs to the dialog, so the modal dialog leaves it usable.
    auto* help = dialog.findChild<THelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(help != nullptr);
    QCOMPARE(help->Browser->source(), HelpPageFor(kHelpContents));
    QVERIFY(help->Browser->toHtml().contains(QStringLiteral("export.html")));
  }

  void ExportThenImport_data() {
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("fileName");
    for (const int depth : {8, 16, 24, 32}) {
      QTest::addRow("PCX at %d bits", depth) << depth << 0 << "hero.PCX";
      QTest::addRow("BMP at %d bits", depth) << depth << 1 << "hero.BMP";
    }
  }

  // Export writes hero.PCX or hero.BMP beside hero.old.spr and says so; importing that sheet
  // with the cel count appends identical copies of every cel.
  void ExportThenImport() {
    QFETCH(int, depth);
    QFETCH(int, choice);
    QFETCH(QString, fileName);
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    const int bytes = 5 * 4 * CelBytesPerPixel(depth);
    std::vector<TCelBlock> cels;
    for (int i = 0; i < 11; ++i) {
      TCelBlock cel = PatternCel(bytes, static_cast<std::uint8_t>(10 + 20 * i));
      // At 8 bits the indices stay inside the sprite's entries 10..245.
      if (depth == 8)
        for (std::uint8_t& index : cel) index = static_cast<std::uint8_t>(10 + index % 200);
      cels.push_back(cel);
    }
    WriteSpriteFile(editor.PathOf("hero.old.spr"), 5, 4, depth, cels);
    editor.Open(editor.PathOf("hero.old.spr"));
    QCOMPARE(QString::fromStdString(SpriteName), QStringLiteral("hero"));
    const QString sheet = editor.PathOf(fileName);

    editor.Prompts.Dialogs.push_back(ChooseFormat(choice));
    form.BitmapExport->trigger();
    QCOMPARE(editor.Prompts.AskedTexts(), QStringList{QStringLiteral("Generated file ") + sheet});
    QCOMPARE(editor.Prompts.Asked[0].Kind, TMessageKind::Warning);
    QCOMPARE(editor.Prompts.Asked[0].Buttons, TMessageButtons::OK);
    QVERIFY(QFile::exists(sheet));
    QVERIFY(!form.FSpriteChanged);

    std::vector<QRgb> colours;
    for (int i = 0; i < 256; ++i) colours.push_back(PaletteColour(i));
    editor.Prompts.OpenNames.push_back(sheet);
    editor.Prompts.Dialogs.push_back(FillCut("1", "1", "11"));
    form.BitmapImportClick();
    QCOMPARE(form.FSprite->CelCount(), 22);
    // An 8-bit BMP's colours are renumbered into the sprite's entries as they are read: the
    // colours come back, under indices of their own.
    const bool renumbered = depth == 8 && choice == 1;
    for (int i = 0; i < 11; ++i) {
      const TCelBlock& original = cels[static_cast<std::size_t>(i)];
      const TCelBlock back = StoredCel(form, 11 + i);
      if (!renumbered) {
        QVERIFY2(back == original, qPrintable(QStringLiteral("cel %1").arg(i)));
        continue;
      }
      for (std::size_t p = 0; p < back.size(); ++p)
        QCOMPARE(PaletteColour(back[p]), colours[original[p]]);
    }
  }

  // A sheet that cannot be written is reported with the reason, never as generated.
  void ExportFailureIsReported() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    editor.New(editor.PathOf("missing/hero.spr"), "8", "8");
    editor.Prompts.Dialogs.push_back(ChooseFormat(1));
    form.BitmapExportClick();
    QCOMPARE(editor.Prompts.Asked.size(), std::size_t{1});
    QCOMPARE(editor.Prompts.Asked[0].Kind, TMessageKind::Error);
    QVERIFY2(editor.Prompts.Asked[0].Text.startsWith(
                 QStringLiteral("Cannot write ") + editor.PathOf("missing/hero.BMP") + ": "),
             qPrintable(editor.Prompts.Asked[0].Text));
  }

  void ExportCancelled() {
    TEditorHarness editor;
    TMainForm& form = *editor.Form;
    editor.New(editor.PathOf("hero.spr"), "8", "8");
    editor.Prompts.Dialogs.push_back(CancelDialog());
    form.BitmapExportClick();
    QVERIFY(editor.Prompts.Asked.empty());
    QVERIFY(QDir(editor.Dir.path()).entryList(QDir::Files).isEmpty());
  }

  // The bar's Cancel reaches the work that asks.
  void ProgressCancel() {
    QWidget owner;
    TProgressWindow progress(&owner, QStringLiteral("Working..."));
    progress.Step(1, 4);
    QVERIFY(!progress.Cancelled());
    progress.Dialog().cancel();
    QVERIFY(progress.Cancelled());
  }
};

QTEST_MAIN(TBitmapCommandsTest)
#include "BitmapCommandsTest.moc"
