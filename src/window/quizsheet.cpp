#include "window/quizsheet.h"
#include "quiz/infotext.h"
#include "window/appearance.h"
#include "window/bevel.h"
#include "window/clicklabel.h"
#include "window/memo.h"
#include "window/messagebox.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QWindow>
#include <QtMath>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr QStringView instructionText = u"Klicken Sie auf das Land zu dem die Flagge gehört!";
constexpr QSize flagSize(68, 50);
constexpr QSize glyphSize(30, 16);

// The colour the style fills `button` with, enabled or not, read from a drawing of its bevel:
// most styles fill it with the palette's button colour, some (dark themes) with their own.
QColor buttonFace(const QPushButton *button, bool enabled)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.state.setFlag(QStyle::State_Enabled, enabled);
    option.state.setFlag(QStyle::State_HasFocus, false);
    QImage bevel(option.rect.size(), QImage::Format_ARGB32_Premultiplied);
    bevel.fill(button->palette().color(QPalette::Window));
    QPainter painter(&bevel);
    button->style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, button);
    painter.end();
    return bevel.pixelColor(option.rect.center());
}

// The arrow's colour on `face`: black, as on the classic light button, or white where black
// would hardly show. Disabled, the colour is moved towards the face until it just keeps a
// contrast of 3:1: readable, and plainly fainter than the live arrow.
QColor arrowColour(const QColor &face, bool enabled)
{
    const QColor full = contrast(Qt::black, face) >= 4.5 ? QColor(Qt::black) : QColor(Qt::white);
    if (enabled)
        return full;
    QColor colour = full;
    for (int step = 1; step <= 50; ++step) {
        const float t = float(step) / 50;
        const QColor mixed = QColor::fromRgbF(full.redF() + (face.redF() - full.redF()) * t,
            full.greenF() + (face.greenF() - full.greenF()) * t,
            full.blueF() + (face.blueF() - full.blueF()) * t);
        if (contrast(mixed, face) < 3.2)
            break;
        colour = mixed;
    }
    return colour;
}

// An arrow pointing right, 30 × 16, on a transparent ground, in a colour that shows on the
// button as the style draws it, enabled and disabled: drawn for each pixel density the flags
// come in, so it is as sharp as they are on a scaled screen. The larger glyphs go in as plain
// larger pixmaps: the icon then takes the next larger one for a fractional density and scales
// it down, where it would stretch the 1× glyph for a density it has no pixmap of.
QIcon arrowGlyph(const QPushButton *button)
{
    QIcon icon;
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
        const bool enabled = mode == QIcon::Normal;
        const QColor colour = arrowColour(buttonFace(button, enabled), enabled);
        for (int scale = 1; scale <= FlagPool::maxScale; ++scale) {
            QPixmap glyph(glyphSize * scale);
            glyph.fill(Qt::transparent);
            QPainter painter(&glyph);
            painter.scale(scale, scale);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawRect(4, 6, 14, 4);
            if (scale > 1)
                painter.setRenderHint(QPainter::Antialiasing);
            painter.drawPolygon(QPolygon({{17, 1}, {25, 8}, {17, 15}}));
            painter.end();
            icon.addPixmap(glyph, mode);
        }
    }
    return icon;
}

// A disabled control lets the pointer through to the page: it neither lights up nor
// shows a tooltip, and the page beneath it counts as bare.
void setLive(QWidget *control, bool live)
{
    control->setEnabled(live);
    control->setAttribute(Qt::WA_TransparentForMouseEvents, !live);
}

} // namespace

QuizSheet::QuizSheet(const QuizSheetNames &names, FlagPool pool, QWidget *parent)
    : QWidget(parent)
    , m_names(names)
    , m_pool(std::move(pool))
{
    setObjectName(names.page.toString());
    // A screen reader names the page by its tab and reads the instruction when it is entered.
    setAccessibleName(names.caption.toString());
    setAccessibleDescription(instructionText.toString());
    setMouseTracking(true);
    // The window's button face, whatever the style paints a tab page with: the frame around
    // the flag has its light edges on it, and a white flag stands out.
    setAutoFillBackground(true);
}

// The page's controls are made when it is first shown: the window starts on another page, and
// one not opened in a run costs nothing. Until then the page keeps what the quiz set.
void QuizSheet::build()
{
    auto *instruction = new QLabel(instructionText.toString(), this);
    instruction->setObjectName(m_names.instruction.toString());
    QFont bold = instruction->font();
    bold.setBold(true);
    instruction->setFont(bold);
    instruction->move(55, 56);
    instruction->adjustSize();

    auto *frame = new Bevel(this);
    frame->setObjectName(m_names.frame.toString());
    frame->setGeometry(55, 151, 81, 65);

    m_flag = new QLabel(this);
    m_flag->setObjectName(m_names.flag.toString());
    m_flag->setAccessibleName(u"Flagge"_s); // never the country: it would give the answer away
    m_flag->setGeometry(62, 159, 68, 50);

    constexpr std::array<int, 3> tops = {153, 176, 201};
    for (std::size_t i = 0; i < m_answers.size(); ++i) {
        auto *label = new ClickLabel(m_captions[i], ClickLabel::Kind::Button, this);
        m_answers[i] = label;
        label->setObjectName(m_names.answers[i].toString());
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
        label->setTextColour(Colour::navy);
        label->move(145, tops[i]);
        const int position = static_cast<int>(i) + 1;
        connect(
            label, &ClickLabel::clicked, this, [this, position] { emit answerClicked(position); });
        connect(label, &ClickLabel::mouseMoved, this,
            [this, position] { emit answerMouseMoved(position); });
        // The keys 1, 2 and 3 answer while this page is in front; a key held down answers once.
        auto *key = new QShortcut(QKeySequence(Qt::Key_0 + position), this);
        key->setAutoRepeat(false);
        connect(key, &QShortcut::activated, label, &QAbstractButton::click);
    }

    m_memo = new Memo(this);
    m_memo->setObjectName(m_names.memo.toString());
    m_memo->setReadOnly(true);
    // Read-only, but with a caret: the arrow keys move through the text line by line (a screen
    // reader reads each line), and the caret shows where the keyboard is.
    m_memo->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Lines end between words at the memo's width, and a word too long for a line where the
    // line ends (the memo's layout does that).
    m_memo->setLineWrapMode(QTextEdit::WidgetWidth);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setGeometry(315, 123, 250, 145);
    m_memo->setAccessibleName(u"Info zum Land"_s);
    // A screen reader names a scroll bar by its own name: the one of the text it scrolls.
    m_memo->verticalScrollBar()->setAccessibleName(m_memo->accessibleName());
    m_memo->setPlainText(m_infoText);

    m_next = new QPushButton(this);
    m_next->setObjectName(m_names.next.toString());
    m_next->setAccessibleName(u"Weiter"_s);
    m_next->setToolTip(m_names.nextToolTip.toString());
    m_next->setGeometry(315, 275, 75, 28);
    m_next->setIcon(arrowGlyph(m_next));
    m_next->setIconSize(glyphSize);
    // Enter presses the focused button too, as Space does.
    m_next->setAutoDefault(true);
    connect(m_next, &QPushButton::clicked, this, &QuizSheet::nextClicked);

    // Reading order: the answers, then the button, then the text to read; the lot where the page
    // stands in the window's focus chain (controls made later would go to its end).
    QWidget *before = previousInFocusChain();
    while (before != window() && !(before->focusPolicy() & Qt::TabFocus))
        before = before->previousInFocusChain();
    if (before != window())
        setTabOrder(before, m_answers[0]);
    setTabOrder(m_answers[0], m_answers[1]);
    setTabOrder(m_answers[1], m_answers[2]);
    setTabOrder(m_answers[2], m_next);
    setTabOrder(m_next, m_memo);

    for (ClickLabel *label : m_answers)
        setLive(label, m_answersEnabled);
    setLive(m_next, m_nextEnabled);
    if (m_entry >= 0)
        showFlag();
    // Moved to a screen of another pixel density: the flag made for that one. The window has
    // its platform window by now, as it is being shown.
    if (QWindow *handle = window()->windowHandle()) {
        connect(handle, &QWindow::screenChanged, this, [this] {
            if (m_entry >= 0)
                showFlag();
        });
    }
    // Made while the page is being shown: each control is shown by hand.
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        control->setVisible(control != m_memo || m_infoVisible);
}

bool QuizSheet::isBuilt() const
{
    return m_flag != nullptr;
}

void QuizSheet::setFlag(int entry)
{
    m_entry = entry;
    if (isBuilt())
        showFlag();
}

// The picture made for the screen's pixel density; between two densities the larger one,
// scaled down smoothly. On an unscaled screen that is the 68 × 50 picture as it is.
void QuizSheet::showFlag()
{
    const qreal ratio = m_flag->devicePixelRatioF();
    const int scale
        = std::clamp(isWholeRatio(ratio) ? qRound(ratio) : qCeil(ratio), 1, FlagPool::maxScale);
    const QImage &picture = m_pool.picture(m_entry, scale);
    QPixmap pixmap;
    if (ratio < scale) {
        pixmap = QPixmap::fromImage(picture.scaled(
            (QSizeF(flagSize) * ratio).toSize(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        pixmap.setDevicePixelRatio(ratio);
    } else {
        pixmap = QPixmap::fromImage(picture);
        pixmap.setDevicePixelRatio(scale);
    }
    m_flag->setPixmap(pixmap);
    m_flag->resize(pixmap.deviceIndependentSize().toSize());
}

ClickLabel *QuizSheet::answer(int position) const
{
    return m_answers.at(static_cast<std::size_t>(position - 1));
}

void QuizSheet::setCaption(int position, const QString &name)
{
    m_captions.at(static_cast<std::size_t>(position - 1)) = name;
    if (isBuilt())
        answer(position)->setCaption(name);
}

QString QuizSheet::caption(int position) const
{
    return m_captions.at(static_cast<std::size_t>(position - 1));
}

void QuizSheet::setAnswersEnabled(bool enabled)
{
    m_answersEnabled = enabled;
    if (!isBuilt())
        return;
    // A disabled control hands the focus on to the next one in the chain; an answered question
    // hands it straight to the button instead (setNextEnabled), so a screen reader does not
    // speak every control on the way.
    if (!enabled && std::ranges::find(m_answers, window()->focusWidget()) != m_answers.end())
        window()->focusWidget()->clearFocus();
    for (ClickLabel *label : m_answers)
        setLive(label, enabled);
}

// After a right answer the button takes the focus, so Enter or Space goes on; after the next
// question the focus returns to the first answer. The window's focus is meant, whether or not
// the window is active (a message box may just have closed).
void QuizSheet::setNextEnabled(bool enabled)
{
    m_nextEnabled = enabled;
    if (!isBuilt())
        return;
    if (enabled) {
        setLive(m_next, true);
        m_next->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (window()->focusWidget() == m_next) {
        if (answer(1)->isEnabled())
            answer(1)->setFocus(Qt::OtherFocusReason);
        else
            m_next->clearFocus();
    }
    setLive(m_next, false);
}

void QuizSheet::setInfoVisible(bool visible)
{
    m_infoVisible = visible;
    if (isBuilt())
        m_memo->setVisible(visible);
}

void QuizSheet::loadInfo(const QByteArray &path)
{
    QString text = readInfoText(path);
    // The same text again keeps the reader's place in it. Compared with the text as loaded:
    // the memo gives back no-break spaces as plain ones.
    if (text != m_infoText) {
        m_infoText = std::move(text);
        if (isBuilt())
            m_memo->setPlainText(m_infoText);
    }
}

void QuizSheet::showMessage(const QString &text)
{
    MessageBox::showModal(window(), text);
}

// Only a shown page has the pointer over it.
void QuizSheet::highlightAnswer(int position)
{
    if (isBuilt())
        answer(position)->setTextColour(Colour::red);
}

void QuizSheet::resetAnswerColours()
{
    if (!isBuilt())
        return;
    for (ClickLabel *label : m_answers)
        label->setTextColour(Colour::navy);
}

bool QuizSheet::event(QEvent *event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    // The screen's pixel density changed: the flag made for the new one.
    if (event->type() == QEvent::DevicePixelRatioChange && isBuilt() && m_entry >= 0)
        showFlag();
#endif
    return QWidget::event(event);
}

void QuizSheet::showEvent(QShowEvent *event)
{
    if (!isBuilt())
        build();
    QWidget::showEvent(event);
}

void QuizSheet::mouseMoveEvent(QMouseEvent *event)
{
    if (isBare(event->position().toPoint()))
        emit bareMouseMoved();
}

// The flag, its frame, the instruction and every enabled control cover the page;
// disabled controls and the hidden memo let the pointer through to it.
bool QuizSheet::isBare(QPoint point) const
{
    return childAt(point) == nullptr;
}
