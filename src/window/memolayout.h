// The layout of the memo's text: plain paragraphs one below the other, wrapped at the width of
// the page, laid out in time that grows in step with the length of the text whatever it holds.
#pragma once

#include <QAbstractTextDocumentLayout>
#include <QTimer>

#include <functional>

// The longest run of characters without a place to break a line that is laid out as Qt lays
// out a word. A word too long for its line is broken where the line ends, but Qt first looks
// for a place to break up to the word's end, on every line of it: time that grows with the
// square of the word's length. So a line that starts inside a longer run is broken where its
// width ends straight away, until what is left of the run is this short. No word of a language
// comes near this length.
inline constexpr int maxUnbrokenRun = 256;

// The most combining marks in a row that are shaped together, as in Unicode's Stream-Safe Text
// Format (at most 30 non-starters in a row). A font that places each mark on its base letter
// (DejaVu Sans does) looks back over all the marks before it to find the letter: time that
// grows with the square of the number of marks. Longer rows are shaped in parts of this many:
// a mark past that is drawn where it stands instead of stacked on the letter. Nothing is
// inserted or dropped; the text keeps every character, the caret and a screen reader see them
// all, and no text of a language comes near this many.
inline constexpr int maxMarksShapedTogether = 30;

// Lays out the text of a read-only plain-text document for a QTextEdit, in place of Qt's own
// document layout: every paragraph's layout stands where the paragraph is shown, so each line
// reports its own place to a screen reader, and a paragraph is laid out in time that grows in
// step with its length (see maxUnbrokenRun and maxMarksShapedTogether). A paragraph wraps between
// words at the width of the page, less the document's margin on both sides.
// A text of many paragraphs is laid out from the top in steps: what a change needs at once (the
// first step, or as far down as is drawn or asked for), the rest in steps between events; until
// then each paragraph not laid out counts as one line in the document's size.
class MemoLayout final : public QAbstractTextDocumentLayout
{
    Q_OBJECT
public:
    explicit MemoLayout(QTextDocument *document);

    void draw(QPainter *painter, const PaintContext &context) override;
    [[nodiscard]] int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    [[nodiscard]] int pageCount() const override;
    [[nodiscard]] QSizeF documentSize() const override;
    [[nodiscard]] QRectF frameBoundingRect(QTextFrame *frame) const override;
    [[nodiscard]] QRectF blockBoundingRect(const QTextBlock &block) const override;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    [[nodiscard]] QTextBlock blockAt(qreal y) const;
    [[nodiscard]] qreal lineWidth() const;
    // Lays out the paragraph with its top left corner at `position`; returns its height.
    qreal layoutBlock(const QTextBlock &block, QPointF position) const;
    // Lays out the paragraphs after those laid out until `enough` says so or none is left.
    void layOutUntil(const std::function<bool(const QTextBlock &next)> &enough) const;
    void layOutStep();
    void updateSize();

    // The first m_laidOut paragraphs are laid out, and the next one starts at m_bottom.
    mutable int m_laidOut = 0;
    mutable qreal m_bottom = 0;
    QSizeF m_size;
    QTimer m_nextStep;
};
