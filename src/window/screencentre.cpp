#include "window/screencentre.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

[[nodiscard]] QPoint centredTopLeft(QSize size, QRect area)
{
    return {area.x() + (area.width() - size.width()) / 2,
        area.y() + (area.height() - size.height()) / 2};
}

// A window's position is that of its frame. Once the window is on screen the frame is placed
// through its platform window: moving the widget would place the client area there.
void moveToCentre(QWidget *window, QRect area)
{
    const QPoint topLeft = centredTopLeft(window->frameGeometry().size(), area);
    if (QWindow *handle = window->windowHandle(); handle && window->isVisible())
        handle->setFramePosition(topLeft);
    else
        window->move(topLeft);
}

[[nodiscard]] bool hasFrame(const QWidget *window)
{
    return window->frameGeometry() != window->geometry();
}

// Waits for the window's frame: the window manager adds it after the window is first shown.
class FrameWatch final : public QObject
{
public:
    FrameWatch(QWidget *window, QRect area)
        : QObject(window)
        , m_window(window)
        , m_area(area)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Resize;
        if (watched == m_window && placed && m_window->isVisible() && hasFrame(m_window)) {
            m_window->removeEventFilter(this);
            moveToCentre(m_window, m_area);
            deleteLater();
        }
        return false;
    }

private:
    QWidget *m_window;
    QRect m_area;
};

} // namespace

void centreOnScreen(QWidget *window, QRect area)
{
    moveToCentre(window, area);
    if (!hasFrame(window))
        new FrameWatch(window, area);
}

// Sets the client area's geometry, which the window manager is given as the window's place, to
// keep its frame around it (X11: static gravity). Moved before it is first shown, the window
// would name its frame's corner instead, and the frame can only be guessed.
void placeCentred(QWidget *window, QRect area, QMargins frame)
{
    const QSize size = window->size();
    const QPoint frameTopLeft = centredTopLeft(size.grownBy(frame), area);
    window->setGeometry(QRect(frameTopLeft + QPoint(frame.left(), frame.top()), size));
}
