// The evaluation page and the program-info page.
#include "support/formfixture.h"
#include "support/modalwatcher.h"
#include "support/urlcatcher.h"
#include "window/buildinfo.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QUrl>

using namespace Qt::StringLiterals;

class tst_Pages : public QObject
{
    Q_OBJECT
private slots:
    void evaluationCountsAnswers_data();
    void evaluationCountsAnswers();
    void programInfoPage();
    void linksOpenTheirAddresses_data();
    void linksOpenTheirAddresses();
};

void tst_Pages::evaluationCountsAnswers_data()
{
    QTest::addColumn<QString>("europaMoves"); // R right, W wrong, N next question
    QTest::addColumn<QString>("extraMoves");
    QTest::addColumn<QStringList>("texts");
    const auto texts = [](int fragen, int richtige, int falsche, int xfragen, int xrichtige,
                           int xfalsche) {
        return QStringList {u"  Anzahl der Europa-Flaggen-Fragen: %1  "_s.arg(fragen),
            u"Richtige Antworten: %1"_s.arg(richtige), u"Falsche Antworten: %1"_s.arg(falsche),
            u"  Anzahl der Zusatz-Flaggen-Fragen: %1  "_s.arg(xfragen),
            u"Richtige Antworten: %1"_s.arg(xrichtige), u"Falsche Antworten: %1"_s.arg(xfalsche)};
    };
    QTest::addRow("right after start") << u""_s << u""_s << texts(1, 0, 0, 1, 0, 0);
    QTest::addRow("one wrong European answer") << u"W"_s << u""_s << texts(2, 0, 1, 1, 0, 0);
    QTest::addRow("one right further answer, no next yet")
        << u""_s << u"R"_s << texts(1, 0, 0, 1, 1, 0);
    QTest::addRow("mixed") << u"RNWWRNRNW"_s << u"WRNW"_s << texts(7, 3, 3, 4, 1, 2);
    QTest::addRow("ten wrong") << u"WWWWWWWWWW"_s << u""_s << texts(11, 0, 10, 1, 0, 0);
}

void tst_Pages::evaluationCountsAnswers()
{
    QFETCH(QString, europaMoves);
    QFETCH(QString, extraMoves);
    QFETCH(QStringList, texts);
    FormFixture f;
    f.show();
    ModalWatcher watcher;
    // The page refreshes each time it is shown: look at it between the two quizzes too.
    f.showPage(u"TabSheet4");
    for (const auto &[prefix, page, moves] : {std::tuple {u"Label"_s, u"TabSheet1"_s, europaMoves},
             std::tuple {u"wLabel"_s, u"TabSheet2"_s, extraMoves}}) {
        f.showPage(page);
        for (const QChar move : moves) {
            if (move == u'N')
                QTest::mouseClick(
                    f.find<QWidget>(prefix == u"Label" ? u"BitBtn1" : u"BitBtn3"), Qt::LeftButton);
            else
                FormFixture::click(f.answerLabel(prefix, move == u'R'));
        }
        f.showPage(u"TabSheet4");
    }
    const QStringList shown
        = {f.find<QGroupBox>(u"GroupBox3")->title(), f.find<QLabel>(u"Label13")->text(),
            f.find<QLabel>(u"Label18")->text(), f.find<QGroupBox>(u"GroupBox4")->title(),
            f.find<QLabel>(u"Label12")->text(), f.find<QLabel>(u"Label19")->text()};
    QCOMPARE(shown, texts);
    QCOMPARE(f.find<QGroupBox>(u"GroupBox3")->geometry(), QRect(41, 46, 272, 113));
    QCOMPARE(f.find<QGroupBox>(u"GroupBox4")->geometry(), QRect(41, 173, 272, 113));
    for (const auto &[name, pos] :
        {std::pair {u"Label13", QPoint(30, 38)}, std::pair {u"Label18", QPoint(30, 57)},
            std::pair {u"Label12", QPoint(30, 38)}, std::pair {u"Label19", QPoint(30, 57)}}) {
        auto *label = f.find<QLabel>(name);
        QCOMPARE(label->pos(), pos);
        QCOMPARE(label->size(), label->sizeHint());
    }
}

void tst_Pages::programInfoPage()
{
    FormFixture f;
    f.show();
    QCOMPARE(f.find<QLabel>(u"Image45")->geometry(), QRect(24, 21, 32, 32));
    // The program icon, pixel for pixel as drawn in its PNG.
    const QImage icon(QStringLiteral(VEXILO_SOURCE_DIR "/assets/icons/vexilo-32.png"));
    QVERIFY(!icon.isNull());
    QCOMPARE(f.find<QLabel>(u"Image45")->pixmap().toImage(), QPixmap::fromImage(icon).toImage());

    auto *heading = f.find<QLabel>(u"Label5");
    QCOMPARE(heading->text(), u"Vexilo %1"_s.arg(Vexilo::versionMajor));
    QCOMPARE(heading->pos(), QPoint(75, 14));
    const QFontInfo headingFont(heading->font());
    // The heading is in Arial or its metric twin, when one is installed (fonts-liberation2 on
    // Debian); without either, everything else on the page is still checked.
    const bool arialInstalled
        = QFontDatabase::hasFamily(u"Arial"_s) || QFontDatabase::hasFamily(u"Liberation Sans"_s);
    if (arialInstalled) {
        QVERIFY2(headingFont.family() == u"Arial"_s || headingFont.family() == u"Liberation Sans"_s,
            qPrintable(headingFont.family()));
    }
    QCOMPARE(headingFont.pixelSize(), 21);
    QVERIFY(headingFont.bold());

    auto *version = f.find<QLabel>(u"Label6");
    QCOMPARE(version->text(), u"Version "_s + Vexilo::version);
    QVERIFY(version->font().bold());
    QCOMPARE(version->geometry(), QRect(75, 38, 184, 43));
    auto *credits = f.find<QLabel>(u"Label7");
    QVERIFY(!credits->text().isEmpty());
    QCOMPARE(credits->geometry(), QRect(75, 81, 243, 28));
    QVERIFY(credits->wordWrap());

    QCOMPARE(f.find<ClickLabel>(u"Label16")->pos(), QPoint(326, 78));
    QCOMPARE(f.find<ClickLabel>(u"Label17")->pos(), QPoint(327, 97));
    for (QStringView link : {u"Label16", u"Label17"}) {
        auto *label = f.find<ClickLabel>(link);
        QCOMPARE(label->textColour(), QColor(0, 0, 255));
        QVERIFY(label->font().underline());
        QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(label->size(), label->sizeHint());
    }
    QCOMPARE(f.find<QFrame>(u"Bevel3")->geometry(), QRect(74, 116, 430, 2));

    auto *disclaimer = f.find<QLabel>(u"Label14");
    QCOMPARE(disclaimer->text(),
        u"Es wird keine Garantie auf Fehlerfreiheit gewährt. Es wird nicht für durch die "
        u"Benutzung des Programms eventuell entstehende Schäden gehaftet. Ähnlichkeiten mit "
        u"anderen Anwendungen oder Namensähnlichkeiten sind nicht beabsichtigt und wären rein "
        u"zufällig."_s);
    QCOMPARE(disclaimer->pos(), QPoint(74, 234));
    QCOMPARE(disclaimer->width(), 408);
    QCOMPARE(disclaimer->height(), disclaimer->heightForWidth(408));
    QVERIFY(disclaimer->height() > 2 * disclaimer->fontMetrics().height()); // it wraps
    if (!arialInstalled)
        QSKIP("Neither Arial nor Liberation Sans (fonts-liberation2) is installed: the heading's "
              "font family is not checked");
}

void tst_Pages::linksOpenTheirAddresses_data()
{
    QTest::addColumn<int>("key"); // 0: a click with the mouse
    QTest::addRow("mouse") << 0;
    QTest::addRow("Space") << int(Qt::Key_Space);
    QTest::addRow("Enter") << int(Qt::Key_Return);
}

void tst_Pages::linksOpenTheirAddresses()
{
    QFETCH(int, key);
    FormFixture f;
    f.show();
    UrlCatcher catcher;
    auto *web = f.find<ClickLabel>(u"Label16");
    auto *mail = f.find<ClickLabel>(u"Label17");
    const QString before = web->text() + mail->text();
    const Counters europa = f.form->europa().counters();

    for (ClickLabel *link : {web, mail}) {
        if (key == 0) {
            FormFixture::click(link);
        } else {
            // A second press of the key, as a hand makes it: not in the millisecond of the
            // release before it, which is how X repeats a held key.
            QTest::qWait(20);
            link->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f.form->windowHandle(), Qt::Key(key));
        }
    }
    QCOMPARE(catcher.urls.size(), 2);
    QCOMPARE(catcher.urls[0], QUrl::fromUserInput(web->text()));
    QCOMPARE(catcher.urls[1].toString(), u"mailto:"_s + mail->text());
    // Nothing of the program's own changes.
    QCOMPARE(web->text() + mail->text(), before);
    QCOMPARE(f.find<QTabWidget>(u"PageControl1")->currentWidget()->objectName(), u"TabSheet3"_s);
    QCOMPARE(f.form->europa().counters().fragen, europa.fragen);
}

QTEST_MAIN(tst_Pages)
#include "tst_pages.moc"
