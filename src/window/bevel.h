// A sunken rectangle drawn around other controls, as a bevel of the classic desktop.
#pragma once

#include <QWidget>

// A QFrame would do the drawing, but screen readers would announce it as a window frame; this
// is a plain widget that only draws.
class Bevel final : public QWidget
{
    Q_OBJECT
public:
    explicit Bevel(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};
