// The dialog template: its size, caption, bevel and buttons, what the buttons do, and where it
// shows.

#include "editor/OKCANCL1.h"

#include <QFrame>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// Each slot runs on a fresh TOKBottomDlg, so no state carries between the checks.
class TOKBottomDlgTest : public QObject {
  Q_OBJECT

 private slots:
  void LayoutAndNames() {
    QWidget owner;
    owner.setFont(QFont(QStringLiteral("Sans"), 13));
    TOKBottomDlg dialog(&owner);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(dialog.size(), QSize(313, 214));
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    // The owner gets an explicit font, so a match shows that the dialog inherits it rather than
    // keeping a default.
    QCOMPARE(dialog.font(), owner.font());

    QCOMPARE(dialog.Bevel1->objectName(), QStringLiteral("Bevel1"));
    QCOMPARE(dialog.Bevel1->geometry(), QRect(8, 8, 297, 161));
    QCOMPARE(dialog.Bevel1->frameShape(), QFrame::Box);

    QCOMPARE(dialog.OKBtn->objectName(), QStringLiteral("OKBtn"));
    QCOMPARE(dialog.OKBtn->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.OKBtn->geometry(), QRect(79, 180, 75, 25));
    QVERIFY(dialog.OKBtn->isDefault());

    QCOMPARE(dialog.CancelBtn->objectName(), QStringLiteral("CancelBtn"));
    QCOMPARE(dialog.CancelBtn->text(), QStringLiteral("Cancel"));
    // The buttons are 75 wide with a 5-pixel gap (79 + 75 = 154, then 159), so the pair spans 79
    // to 234 and leaves 79 pixels on each side of the 313-wide dialog.
    QCOMPARE(dialog.CancelBtn->geometry(), QRect(159, 180, 75, 25));
    QVERIFY(!dialog.CancelBtn->isDefault());
  }

  void ButtonsCloseWithTheirResult_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << "OKBtn" << int(QDialog::Accepted);
    QTest::newRow("Cancel") << "CancelBtn" << int(QDialog::Rejected);
    QTest::newRow("Return") << "Return" << int(QDialog::Accepted);
    QTest::newRow("Escape") << "Escape" << int(QDialog::Rejected);
  }

  void ButtonsCloseWithTheirResult() {
    QFETCH(QString, how);
    QFETCH(int, result);
    TOKBottomDlg dialog;
    // -1 is neither Accepted nor Rejected, so the final compare fails if closing never set a
    // result.
    dialog.setResult(-1);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Return reaches OK only because OKBtn is the default button, and Escape rejects the dialog
    // without a button.
    if (how == QLatin1String("Return"))
      QTest::keyClick(&dialog, Qt::Key_Return);
    else if (how == QLatin1String("Escape"))
      QTest::keyClick(&dialog, Qt::Key_Escape);
    else
      QTest::mouseClick(dialog.findChild<QPushButton*>(how), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), result);
  }

  // Centred on the screen, not over its parent, also at a size a derived dialog has set.
  void ShowsAtTheScreenCentre() {
    QWidget owner;
    owner.setGeometry(0, 0, 200, 150);
    owner.show();
    TOKBottomDlg dialog(&owner);
    dialog.setFixedSize(401, 300);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QPoint centre = dialog.screen()->availableGeometry().center();
    // A tolerance of 1 allows for odd sizes such as 401, whose centre falls between two pixels.
    QVERIFY2((dialog.frameGeometry().center() - centre).manhattanLength() <= 1,
             qPrintable(QStringLiteral("centre at %1,%2")
                            .arg(dialog.frameGeometry().center().x())
                            .arg(dialog.frameGeometry().center().y())));
  }
};

QTEST_MAIN(TOKBottomDlgTest)
#include "OKBottomDlgTest.moc"
