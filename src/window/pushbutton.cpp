#include "window/pushbutton.h"

#include <QKeyEvent>

namespace {

// The keys that press a button. Qt's push buttons click on every repeat of Enter and Return
// (Space they already press once), and a held key would answer, close the box the answer
// opened and go on to the next question by itself.
[[nodiscard]] bool pressesButton(int key)
{
    switch (key) {
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Space:
    case Qt::Key_Select:
        return true;
    default:
        return false;
    }
}

} // namespace

bool isRepeatedPress(const QKeyEvent *event)
{
    return event->isAutoRepeat() && pressesButton(event->key());
}

// The repeats of a key that presses are taken and dropped here, so they reach neither the
// button nor the dialog it sits in (whose default button Enter would press). Other keys repeat
// as usual.
void PushButton::keyPressEvent(QKeyEvent *event)
{
    if (isRepeatedPress(event)) {
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
