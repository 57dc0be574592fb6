// The read-only text box of a quiz page, whose frame stays whole on a screen scaled by a fraction.
#pragma once

#include <QPlainTextEdit>

// A QPlainTextEdit in every other respect: screen readers, keys and selection are Qt's own.
class Memo final : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit Memo(QWidget *parent);

protected:
    bool event(QEvent *event) override;

private:
    void paintFrameOnDevicePixels(QPainter &painter) const;
};
