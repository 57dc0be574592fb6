// Pictures on a scaled screen: the flag, the program picture and the arrow at the screen's
// pixel density. Run once at QT_SCALE_FACTOR 2 and once at 1.5 (see tests/CMakeLists.txt).
#include "quiz/flagpool.h"
#include "support/formfixture.h"

#include <QLabel>
#include <QPushButton>

#include <cmath>

using namespace Qt::StringLiterals;

class tst_Scaling : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void flagAtScreenDensity_data();
    void flagAtScreenDensity();
    void programPictureAtScreenDensity();
    void arrowAtScreenDensity();

private:
    qreal m_ratio = 1;
};

void tst_Scaling::initTestCase()
{
    m_ratio = qApp->devicePixelRatio();
    QVERIFY2(m_ratio > 1, "run with QT_SCALE_FACTOR above 1");
}

void tst_Scaling::flagAtScreenDensity_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("pool");
    QTest::addRow("Europa-Flaggen") << u"TabSheet1"_s << u"Image"_s << u"europa"_s;
    QTest::addRow("22 weitere Flaggen") << u"TabSheet2"_s << u"XImage"_s << u"extra"_s;
}

// At a whole density the picture made for it, pixel for pixel; between two densities the
// larger one scaled down. The display keeps its 68 × 50 logical size either way.
void tst_Scaling::flagAtScreenDensity()
{
    QFETCH(QString, page);
    QFETCH(QString, flag);
    QFETCH(QString, pool);
    FormFixture f;
    f.show(page);
    auto *display = f.find<QLabel>(flag);
    QCOMPARE(display->geometry(), QRect(62, 159, 68, 50));
    const int entry = (page == u"TabSheet1" ? f.form->europa() : f.form->extra()).current();
    FlagPool pictures(pool, entry + 1);

    const QImage shown = display->grab().toImage().convertToFormat(QImage::Format_RGB888);
    QCOMPARE(shown.size(), (QSizeF(68, 50) * m_ratio).toSize());
    if (m_ratio == 2) {
        QImage made = pictures.picture(entry, 2);
        made.setDevicePixelRatio(shown.devicePixelRatio());
        QCOMPARE(shown, made);
    } else {
        // Scaled down from the next larger picture: close to it everywhere, and sharper than
        // the 1× picture blown up.
        const QImage larger = pictures.picture(entry, int(std::ceil(m_ratio)));
        QImage down = larger.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB888);
        down.setDevicePixelRatio(shown.devicePixelRatio());
        QCOMPARE(shown, down);
    }
}

void tst_Scaling::programPictureAtScreenDensity()
{
    FormFixture f;
    f.show(u"TabSheet3");
    auto *picture = f.find<QLabel>(u"Image45");
    QCOMPARE(picture->geometry(), QRect(24, 21, 32, 32));
    QCOMPARE(picture->accessibleName(), u"Vexilo"_s);
    const int side = qRound(32 * m_ratio);
    const QImage shown = picture->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(side, side));
    if (m_ratio == 2) {
        QImage drawn = QPixmap::fromImage(
            QImage(QStringLiteral(VEXILO_SOURCE_DIR "/assets/icons/vexilo-64.png")))
                           .toImage();
        drawn.setDevicePixelRatio(shown.devicePixelRatio());
        QCOMPARE(shown, drawn);
    }
}

void tst_Scaling::arrowAtScreenDensity()
{
    FormFixture f;
    f.show(u"TabSheet1");
    auto *next = f.find<QPushButton>(u"BitBtn1");
    QCOMPARE(next->iconSize(), QSize(30, 16));
    const QPixmap glyph = next->icon().pixmap(QSize(30, 16), m_ratio);
    QCOMPARE(glyph.size(), (QSizeF(30, 16) * m_ratio).toSize());
    const QImage image = glyph.toImage();
    // Shaft and head black, ground transparent, drawn at this density (no soft edges where
    // the 1× glyph has hard ones: the shaft's top edge is one crisp step).
    QCOMPARE(image.pixelColor(int(10 * m_ratio), int(8 * m_ratio)), QColor(Qt::black));
    QCOMPARE(image.pixelColor(int(20 * m_ratio), int(8 * m_ratio)), QColor(Qt::black));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(int(10 * m_ratio), int(6 * m_ratio) - 1)), 0);
}

QTEST_MAIN(tst_Scaling)
#include "tst_scaling.moc"
