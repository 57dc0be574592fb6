#include "window/appearance.h"
#include "window/buildinfo.h"

#include <QApplication>
#include <QFontDatabase>
#include <QResource>
#include <QToolTip>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// The button face of the classic light desktop, which the program's colours are made for.
constexpr QColor lightButtonFace(240, 240, 240);
// A tooltip on that desktop: black on pale yellow.
constexpr QColor lightToolTip(255, 255, 225);

} // namespace

void applyAppearance()
{
    QFont::insertSubstitutions(
        u"MS Sans Serif"_s, {u"Microsoft Sans Serif"_s, u"Liberation Sans"_s, u"DejaVu Sans"_s});
    // Every control, box and menu starts in the program's font (this also drops the fonts a
    // desktop theme gives message boxes or menus of their own). None measures its text in the
    // platform's default font first, which would load that font too.
    QApplication::setFont(standardFont());
    const QPalette desktop = QApplication::palette();
    const QPalette palette = programPalette(desktop);
    QApplication::setPalette(palette);
    // Tooltips keep a palette and a font of their own, which the desktop's theme sets.
    if (palette.color(QPalette::Button) != desktop.color(QPalette::Button))
        QToolTip::setPalette(palette);
    QToolTip::setFont(standardFont());
}

QFont standardFont()
{
    QFont font(u"MS Sans Serif"_s);
    font.setPixelSize(11);
    return font;
}

// Found in Qt's own font list: asking fontconfig for a stand-in costs about as much as
// loading a font. With none of them installed Qt asks fontconfig.
QString headingFamily()
{
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : {u"Arial"_s, u"Liberation Sans"_s, u"Arimo"_s}) {
        if (installed.contains(family))
            return family;
    }
    return u"Arial"_s;
}

bool isWholeRatio(qreal ratio)
{
    return qFuzzyCompare(ratio, std::round(ratio));
}

double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF())
            + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette programPalette(const QPalette &desktop)
{
    QPalette palette = desktop;
    if (contrast(Colour::navy, palette.color(QPalette::Button)) < 4.5) {
        palette = QPalette(lightButtonFace);
        // QPalette's light face writes white text on the tooltip's black: make it readable.
        palette.setColor(QPalette::ToolTipBase, lightToolTip);
        palette.setColor(QPalette::ToolTipText, Qt::black);
    }
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    return palette;
}

// The icon is compiled in as the raw pixels of assets/icons/vexilo-N.png (uncompressed,
// premultiplied ARGB): nothing to decode or inflate at start-up, and no image-format plugins
// to look for. Measured against the PNGs in a resource (Qt 6.4 decodes each size as it is
// added, and the window hands every size to the window manager): 12 % fewer instructions up
// to the settled window (README, "Start-up shortcuts").
QIcon programIcon()
{
    QIcon icon;
    for (const int side : Vexilo::iconSizes) {
        const QResource pixels(u":/icons/vexilo-%1.rgba"_s.arg(side));
        if (pixels.size() != qint64(side) * side * 4
            || pixels.compressionAlgorithm() != QResource::NoCompression)
            continue;
        icon.addPixmap(QPixmap::fromImage(
            QImage(pixels.data(), side, side, QImage::Format_ARGB32_Premultiplied)));
    }
    return icon;
}
