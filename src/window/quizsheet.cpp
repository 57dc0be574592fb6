#include "window/quizsheet.h"
#include "quiz/flagpool.h"
#include "quiz/infotext.h"
#include "window/clicklabel.h"
#include "window/messagebox.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

const QColor navy(0, 0, 128);
const QColor red(255, 0, 0);

constexpr QSize flagSize(68, 50);
constexpr QSize glyphSize(30, 16);

// A black arrow pointing right, 30 × 16, on a transparent ground: drawn for each pixel density
// the flags come in, so it is as sharp as they are on a scaled screen. The larger glyphs go in
// as plain larger pixmaps: the icon then takes the next larger one for a fractional density
// and scales it down, where it would stretch the 1× glyph for a density it has no pixmap of.
QIcon arrowGlyph()
{
    QIcon icon;
    for (int scale = 1; scale <= FlagPool::maxScale; ++scale) {
        QPixmap glyph(glyphSize * scale);
        glyph.fill(Qt::transparent);
        QPainter painter(&glyph);
        painter.scale(scale, scale);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawRect(4, 6, 14, 4);
        if (scale > 1)
            painter.setRenderHint(QPainter::Antialiasing);
        painter.drawPolygon(QPolygon({{17, 1}, {25, 8}, {17, 15}}));
        painter.end();
        icon.addPixmap(glyph);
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

QuizSheet::QuizSheet(const QuizSheetNames &names, FlagPool &pool, QWidget *parent)
    : QWidget(parent)
    , m_pool(pool)
    , m_instruction(new QLabel(u"Klicken Sie auf das Land zu dem die Flagge gehört!"_s, this))
    , m_frame(new QFrame(this))
    , m_flag(new QLabel(this))
    , m_answers {new ClickLabel(u"Label1"_s, ClickLabel::Kind::Button, this),
          new ClickLabel(u"Label2"_s, ClickLabel::Kind::Button, this),
          new ClickLabel(u"Label3"_s, ClickLabel::Kind::Button, this)}
    , m_memo(new QPlainTextEdit(this))
    , m_next(new QPushButton(this))
{
    setObjectName(names.page.toString());
    setMouseTracking(true);
    // The window's button face, whatever the style paints a tab page with: the frame around
    // the flag has its light edges on it, and a white flag stands out.
    setAutoFillBackground(true);

    m_instruction->setObjectName(names.instruction.toString());
    QFont bold = m_instruction->font();
    bold.setBold(true);
    m_instruction->setFont(bold);
    m_instruction->move(55, 56); // sized to its text when the page is first shown

    m_frame->setObjectName(names.frame.toString());
    m_frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_frame->setGeometry(55, 151, 81, 65);

    m_flag->setObjectName(names.flag.toString());
    m_flag->setAccessibleName(u"Flagge"_s); // never the country: it would give the answer away
    m_flag->setGeometry(62, 159, 68, 50);

    constexpr std::array<int, 3> tops = {153, 176, 201};
    for (std::size_t i = 0; i < m_answers.size(); ++i) {
        ClickLabel *label = m_answers[i];
        label->setObjectName(names.answers[i].toString());
        QFont font = label->font();
        font.setUnderline(true);
        label->setFont(font);
        label->setTextColour(navy);
        label->move(145, tops[i]);
    }

    m_memo->setObjectName(names.memo.toString());
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Lines end between words, and a word too long for a line where the line ends. Laying out
    // such a word takes time that grows with the square of its length, so readInfoText() marks
    // places to break in every run longer than maxUnbrokenRun.
    m_memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setGeometry(315, 123, 250, 145);
    m_memo->setAccessibleName(u"Info zum Land"_s);
    m_memo->hide();

    m_next->setObjectName(names.next.toString());
    m_next->setAccessibleName(u"Weiter"_s);
    m_next->setToolTip(names.nextToolTip.toString());
    m_next->setIcon(arrowGlyph());
    m_next->setIconSize(glyphSize);
    m_next->setGeometry(315, 275, 75, 28);
    // Enter presses the focused button too, as Space does.
    m_next->installEventFilter(this);
    setNextEnabled(false);

    // Reading order: the answers, then the button, then the text to read.
    setTabOrder(m_answers[0], m_answers[1]);
    setTabOrder(m_answers[1], m_answers[2]);
    setTabOrder(m_answers[2], m_next);
    setTabOrder(m_next, m_memo);
}

void QuizSheet::setFlag(int entry)
{
    m_entry = entry;
    showFlag();
}

// The picture made for the screen's pixel density; between two densities the larger one,
// scaled down smoothly. On an unscaled screen that is the 68 × 50 picture as it is.
void QuizSheet::showFlag()
{
    const qreal ratio = m_flag->devicePixelRatioF();
    const int scale = std::clamp(static_cast<int>(std::ceil(ratio - 0.001)), 1, FlagPool::maxScale);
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
    answer(position)->setCaption(name);
}

QString QuizSheet::caption(int position) const
{
    return answer(position)->text();
}

void QuizSheet::setAnswersEnabled(bool enabled)
{
    for (ClickLabel *label : m_answers)
        setLive(label, enabled);
}

// After a right answer the button takes the focus, so Enter or Space goes on; after the next
// question the focus returns to the first answer.
void QuizSheet::setNextEnabled(bool enabled)
{
    // The window's focus, whether or not the window is active (a message box may just have closed).
    const bool hadFocus = window()->focusWidget() == m_next;
    setLive(m_next, enabled);
    if (enabled)
        m_next->setFocus(Qt::OtherFocusReason);
    else if (hadFocus)
        answer(1)->setFocus(Qt::OtherFocusReason);
}

void QuizSheet::setInfoVisible(bool visible)
{
    m_memo->setVisible(visible);
}

void QuizSheet::loadInfo(const QByteArray &path)
{
    QString text = readInfoText(path);
    // The same text again keeps the reader's place in it. Compared with the text as loaded:
    // the memo gives back no-break spaces as plain ones.
    if (text != m_infoText) {
        m_memo->setPlainText(text);
        m_infoText = std::move(text);
    }
}

void QuizSheet::showMessage(const QString &text)
{
    MessageBox::showModal(window(), text);
}

void QuizSheet::highlightAnswer(int position)
{
    answer(position)->setTextColour(red);
}

void QuizSheet::resetAnswerColours()
{
    for (ClickLabel *label : m_answers)
        label->setTextColour(navy);
}

bool QuizSheet::answerKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int position = event->key() - Qt::Key_0;
    if (modifiers != Qt::NoModifier || position < 1 || position > 3)
        return false;
    if (!event->isAutoRepeat())
        answer(position)->click();
    return true;
}

bool QuizSheet::event(QEvent *event)
{
    // Moved to a screen of another pixel density: the flag made for that one.
    const bool newDensity = event->type() == QEvent::ScreenChangeInternal
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        || event->type() == QEvent::DevicePixelRatioChange
#endif
        ;
    if (newDensity && m_entry >= 0)
        showFlag();
    return QWidget::event(event);
}

bool QuizSheet::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_next && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            if (!key->isAutoRepeat())
                m_next->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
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
