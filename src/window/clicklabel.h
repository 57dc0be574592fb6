// A push button drawn as an underlined label: the answers of a quiz page and the links.
#pragma once

#include "window/pushbutton.h"

class ClickLabel final : public PushButton
{
    Q_OBJECT
public:
    // What a screen reader is told the label is: a push button (an answer) or a link.
    enum class Kind { Button, Link };

    ClickLabel(const QString &text, Kind kind, QWidget *parent);

    // Sets the text and fits the label to it, so only the text is clickable.
    void setCaption(const QString &text);
    // The colour of the text while the label is enabled.
    void setTextColour(const QColor &colour);
    [[nodiscard]] QColor textColour() const;
    [[nodiscard]] Kind kind() const { return m_kind; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    void mouseMoved();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    [[nodiscard]] bool hitButton(const QPoint &pos) const override;

private:
    Kind m_kind;
};

// Lets a screen reader see the links as links: Qt presents every button as a push button.
// Called once by the application before its first window is built.
void installLinkAccessibility();
