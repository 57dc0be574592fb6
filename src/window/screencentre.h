// Placing a window in the middle of an area of the screen, frame and title bar included.
#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Centres `window` in `area` now, with the frame it has so far (none before it is first
// shown), and once more as soon as the window manager has given it its frame. After that the
// window is the user's to move: restoring or showing it again does not centre it anew.
void centreOnScreen(QWidget *window, QRect area);

// Places `window`, not shown yet, so that its frame, `frame` around its client area, will be
// centred in `area`. The window manager gets the place with the window when it maps it, so the
// window appears there and is never moved on screen.
void placeCentred(QWidget *window, QRect area, QMargins frame);
