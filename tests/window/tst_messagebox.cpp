// The message box and the default error report: form, keys, placement and text.
#include "quiz/quizpage.h"
#include "support/modalwatcher.h"
#include "window/appearance.h"
#include "window/application.h"
#include "window/messagebox.h"

#include <QScreen>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_MessageBox : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void closesWithButtonEnterAndEscape_data();
    void closesWithButtonEnterAndEscape();
    void centredAndWrappedAtHalfTheScreen();
    void errorReportAddsFullStop_data();
    void errorReportAddsFullStop();
    void guardedReportsFailureAndGoesOn();
    void showingAgainKeepsPlace();
};

void tst_MessageBox::initTestCase()
{
    applyAppearance();
}

void tst_MessageBox::closesWithButtonEnterAndEscape_data()
{
    QTest::addColumn<ModalWatcher::Close>("how");
    QTest::addRow("OK button") << ModalWatcher::Close::Button;
    QTest::addRow("Enter") << ModalWatcher::Close::Enter;
    QTest::addRow("Esc") << ModalWatcher::Close::Escape;
}

void tst_MessageBox::closesWithButtonEnterAndEscape()
{
    QFETCH(ModalWatcher::Close, how);
    ModalWatcher watcher(how);
    MessageBox::showModal(nullptr, u"FALSCH! Weiter mit dem nächsten Land"_s);
    QCOMPARE(watcher.boxes().size(), 1);
    const ModalBox &box = watcher.boxes().first();
    QCOMPARE(box.title, u"Vexilo"_s);
    QCOMPARE(box.text, u"FALSCH! Weiter mit dem nächsten Land"_s);
    QVERIFY(!box.hasIcon);
    QCOMPARE(box.buttons, QStringList {u"OK"_s}); // and it closed
}

void tst_MessageBox::centredAndWrappedAtHalfTheScreen()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ModalWatcher watcher;
    const QString shortText = u"Richtig!"_s;
    const QString longText = QString(u"Sehr lange Meldung "_s).repeated(40);
    MessageBox::showModal(nullptr, shortText);
    MessageBox::showModal(nullptr, longText);
    QCOMPARE(watcher.boxes().size(), 2);
    // Centred up to the window frame, which the window manager adds.
    for (const ModalBox &box : watcher.boxes())
        QVERIFY((box.geometry.center() - screen.center()).manhattanLength() <= 8);
    // The short text keeps to one line; the long one wraps at half the screen's width.
    QVERIFY(watcher.boxes()[0].textWidth
        > QFontMetrics(QApplication::font()).horizontalAdvance(shortText));
    QVERIFY(watcher.boxes()[0].textWidth < screen.width() / 2);
    QCOMPARE(watcher.boxes()[1].textWidth, screen.width() / 2);
}

void tst_MessageBox::errorReportAddsFullStop_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("shown");
    QTest::addRow("path") << u"Cannot open file /opt/vexilo/texte/Malta.txt"_s
                          << u"Cannot open file /opt/vexilo/texte/Malta.txt."_s;
    QTest::addRow("memo") << u"Text exceeds memo capacity"_s << u"Text exceeds memo capacity."_s;
    QTest::addRow("empty") << QString() << QString();
    QTest::addRow("full stop") << u"Ende."_s << u"Ende."_s;
    QTest::addRow("exclamation mark") << u"Achtung!"_s << u"Achtung!"_s;
    QTest::addRow("comma") << u"eins,"_s << u"eins,"_s;
    QTest::addRow("space") << u"offen "_s << u"offen "_s;
    QTest::addRow("hyphen, before full stop") << u"Bindestrich-"_s << u"Bindestrich-"_s;
    QTest::addRow("slash, after full stop") << u"Ordner/"_s << u"Ordner/."_s;
    QTest::addRow("digit") << u"Fehler 5"_s << u"Fehler 5."_s;
    QTest::addRow("umlaut") << u"Datei für Zürich ä"_s << u"Datei für Zürich ä."_s;
}

void tst_MessageBox::errorReportAddsFullStop()
{
    QFETCH(QString, failure);
    QFETCH(QString, shown);
    ModalWatcher watcher;
    reportFailure(nullptr, failure);
    QCOMPARE(watcher.boxes().size(), 1);
    const ModalBox &box = watcher.boxes().first();
    QCOMPARE(box.text, shown);
    QCOMPARE(box.title, u"Vexilo"_s);
    QVERIFY(box.hasIcon);
    QCOMPARE(box.buttons, QStringList {u"OK"_s});
}

void tst_MessageBox::guardedReportsFailureAndGoesOn()
{
    ModalWatcher watcher;
    int reached = 0;
    guarded(nullptr, [&] {
        ++reached;
        throw InfoTextError(u"Text exceeds memo capacity"_s);
    });
    guarded(nullptr, [&] { ++reached; });
    QCOMPARE(reached, 2);
    QCOMPARE(watcher.texts(), QStringList {u"Text exceeds memo capacity."_s});
}

// A box shown again (its owner minimised and restored) stays where it is, moved or not.
void tst_MessageBox::showingAgainKeepsPlace()
{
    MessageBox box(u"Richtig!"_s, MessageBox::Icon::None, nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QPoint centred = box.pos();
    box.hide();
    box.show();
    QCOMPARE(box.pos(), centred);
    box.move(centred + QPoint(30, 20));
    box.hide();
    box.show();
    QCOMPARE(box.pos(), centred + QPoint(30, 20));
}

QTEST_MAIN(tst_MessageBox)
#include "tst_messagebox.moc"
