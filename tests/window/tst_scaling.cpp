// Pictures on a scaled screen: the flag, the program picture and the arrow at the screen's
// pixel density. Run once at QT_SCALE_FACTOR 2 and once at 1.5 (see tests/CMakeLists.txt).
#include "quiz/jpeg.h"
#include "support/formfixture.h"

#include <QFile>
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

namespace {

// A flag picture as the assets hold it: "europa", 9, 2 is assets/flags/europa/09@2x.jpg.
QImage assetPicture(const QString &pool, int entry, int scale)
{
    const QString suffix = scale == 1 ? QString() : u"@%1x"_s.arg(scale);
    QFile file(u"%1/assets/flags/%2/%3%4.jpg"_s.arg(QStringLiteral(VEXILO_SOURCE_DIR), pool)
                   .arg(entry, 2, 10, QChar(u'0'))
                   .arg(suffix));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return decodeJpeg(file.readAll()).image;
}

// The mean difference of two pictures of one size, per colour channel (0 to 255).
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QColor p = x.pixelColor(col, row);
            const QColor q = y.pixelColor(col, row);
            sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green())
                + std::abs(p.blue() - q.blue());
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

} // namespace

// At a whole density the picture made for it, pixel for pixel; between two densities the
// larger one scaled down: close to it, and sharper than the 68 × 50 picture blown up. The
// display keeps its 68 × 50 logical size either way.
void tst_Scaling::flagAtScreenDensity()
{
    QFETCH(QString, page);
    QFETCH(QString, flag);
    QFETCH(QString, pool);
    FormFixture f;
    // Croatia and Honduras: a chequerboard and five small stars, detail that blurs.
    const int entry = pool == u"europa"_s ? 16 : 8;
    f.random.plan(pool == u"europa"_s ? 45 : 22, {entry, 1});
    f.show(page);
    auto *display = f.find<QLabel>(flag);
    QCOMPARE(display->geometry(), QRect(62, 159, 68, 50));

    const QImage shown = display->grab().toImage().convertToFormat(QImage::Format_RGB888);
    QCOMPARE(shown.size(), (QSizeF(68, 50) * m_ratio).toSize());
    QImage made = assetPicture(pool, entry, int(std::ceil(m_ratio)));
    if (m_ratio == 2) {
        made.setDevicePixelRatio(shown.devicePixelRatio());
        QCOMPARE(shown, made);
    } else {
        const QImage reference
            = made.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        const QImage blownUp
            = assetPicture(pool, entry, 1)
                  .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double fromLarger = meanDifference(shown, reference);
        const double fromSmaller = meanDifference(blownUp, reference);
        QVERIFY2(fromLarger < 6, qPrintable(QString::number(fromLarger)));
        QVERIFY2(fromLarger < fromSmaller / 2,
            qPrintable(u"%1 against %2"_s.arg(fromLarger).arg(fromSmaller)));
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
