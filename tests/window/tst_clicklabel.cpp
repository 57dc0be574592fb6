// The clickable label: what the mouse has to do for a click, and that it looks like a label.
// The frame around the flag looks like a sunken frame.
#include "window/appearance.h"
#include "window/bevel.h"
#include "window/clicklabel.h"

#include <QAccessible>
#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

enum class Where { Nowhere, Inside, Outside };

} // namespace

Q_DECLARE_METATYPE(Where)
Q_DECLARE_METATYPE(ClickLabel::Kind)

class tst_ClickLabel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void clickIsPressAndReleaseOfLeftButtonOverLabel_data();
    void clickIsPressAndReleaseOfLeftButtonOverLabel();
    void drawnAsALabel_data();
    void drawnAsALabel();
    void bevelDrawnAsASunkenFrame();
    void screenReaderPressesMerge_data();
    void screenReaderPressesMerge();
};

void tst_ClickLabel::initTestCase()
{
    applyAppearance();
}

void tst_ClickLabel::clickIsPressAndReleaseOfLeftButtonOverLabel_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<Where>("pressed"); // Nowhere: pressed over another control
    QTest::addColumn<Where>("released");
    QTest::addColumn<int>("clicks");
    QTest::addRow("pressed and released over it")
        << Qt::LeftButton << Where::Inside << Where::Inside << 1;
    QTest::addRow("pressed over it, released beside it")
        << Qt::LeftButton << Where::Inside << Where::Outside << 0;
    QTest::addRow("right button") << Qt::RightButton << Where::Inside << Where::Inside << 0;
    QTest::addRow("released without a press")
        << Qt::LeftButton << Where::Nowhere << Where::Inside << 0;
}

void tst_ClickLabel::clickIsPressAndReleaseOfLeftButtonOverLabel()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(Where, pressed);
    QFETCH(Where, released);
    QFETCH(int, clicks);
    ClickLabel label(u"Andorra"_s, ClickLabel::Kind::Button, nullptr);
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    QSignalSpy clicked(&label, &ClickLabel::clicked);
    const QPoint inside = label.rect().center();
    // While the button is held the label keeps the mouse: it gets the release wherever it is.
    const QPoint outside(label.width() + 10, inside.y());

    if (pressed == Where::Inside)
        QTest::mousePress(&label, button, {}, inside);
    QTest::mouseRelease(&label, button, {}, released == Where::Inside ? inside : outside);
    QCOMPARE(clicked.size(), clicks);

    // A click afterwards counts once, whatever came before.
    QTest::mouseClick(&label, Qt::LeftButton, {}, inside);
    QCOMPARE(clicked.size(), clicks + 1);
}

void tst_ClickLabel::drawnAsALabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("enabled");
    QTest::addRow("answer") << u"Bosnien-Herzegowina"_s << QColor(0, 0, 128) << true;
    QTest::addRow("answer under the pointer") << u"Österreich"_s << QColor(255, 0, 0) << true;
    QTest::addRow("link") << u"vexilo@example.org"_s << QColor(0, 0, 255) << true;
    QTest::addRow("answered") << u"Tschechische Republik"_s << QColor(0, 0, 128) << false;
}

// The same pixels as a plain label with the same text, font and colours: underlined text on the
// page's face, sized to the text. Disabled, in the classic grey.
void tst_ClickLabel::drawnAsALabel()
{
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    QFETCH(bool, enabled);
    QWidget page;
    page.setAutoFillBackground(true);
    page.resize(300, 60);
    QFont underlined = page.font();
    underlined.setUnderline(true);

    auto *button = new ClickLabel(text, ClickLabel::Kind::Button, &page);
    button->setFont(underlined);
    button->setTextColour(colour);
    button->resize(button->sizeHint());
    button->move(10, 10);
    button->setEnabled(enabled);

    auto *label = new QLabel(text, &page);
    label->setFont(underlined);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    label->setPalette(pal);
    label->adjustSize();
    label->move(10, 35);
    label->setEnabled(enabled);

    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QCOMPARE(button->size(), label->size());
    const QImage drawn = page.grab(button->geometry()).toImage();
    QCOMPARE(drawn, page.grab(label->geometry()).toImage());
}

// The same pixels as a QFrame of shape Panel, shadow Sunken.
void tst_ClickLabel::bevelDrawnAsASunkenFrame()
{
    QWidget page;
    page.setAutoFillBackground(true);
    page.resize(200, 100);
    auto *bevel = new Bevel(&page);
    bevel->setGeometry(5, 5, 81, 65);
    auto *frame = new QFrame(&page);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setGeometry(100, 5, 81, 65);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QImage drawn = page.grab(bevel->geometry()).toImage();
    QCOMPARE(drawn, page.grab(frame->geometry()).toImage());
    QVERIFY(drawn.pixelColor(0, 0) != drawn.pixelColor(40, 30)); // an edge is drawn
}

void tst_ClickLabel::screenReaderPressesMerge_data()
{
    QTest::addColumn<ClickLabel::Kind>("kind");
    QTest::addRow("answer") << ClickLabel::Kind::Button;
    QTest::addRow("link") << ClickLabel::Kind::Link;
}

// A screen reader's presses that come before the first one has become a click are one click,
// with no box open to drop the others.
void tst_ClickLabel::screenReaderPressesMerge()
{
    QFETCH(ClickLabel::Kind, kind);
    QWidget window;
    auto *label = new ClickLabel(u"Estland"_s, kind, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(label, &ClickLabel::clicked);
    QAccessibleActionInterface *actions
        = QAccessible::queryAccessibleInterface(label)->actionInterface();
    QVERIFY(actions);
    for (int i = 0; i < 3; ++i)
        actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(QTest::qWaitFor([&] { return !clicks.isEmpty(); }));
    QTest::qWait(300);
    QCOMPARE(clicks.size(), 1);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(QTest::qWaitFor([&] { return clicks.size() == 2; })); // a later press clicks again
}

QTEST_MAIN(tst_ClickLabel)
#include "tst_clicklabel.moc"
