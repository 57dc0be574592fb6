// A quiz page: flag, three answer labels, info memo and next-question button.
#pragma once

#include "quiz/flagpool.h"
#include "quiz/quizpage.h"

#include <QStringView>
#include <QWidget>

#include <array>

class Bevel;
class ClickLabel;
class Memo;
class QLabel;
class QPushButton;

// The object names of one page's controls, its caption and its button's tooltip.
struct QuizSheetNames
{
    QStringView page;
    QStringView caption;
    QStringView instruction;
    QStringView frame;
    QStringView flag;
    std::array<QStringView, 3> answers;
    QStringView memo;
    QStringView next;
    QStringView nextToolTip;
};

class QuizSheet final : public QWidget, public QuizPage
{
    Q_OBJECT
public:
    // The page shows the flags of `pool`, which it keeps.
    QuizSheet(const QuizSheetNames &names, FlagPool pool, QWidget *parent);

    // QuizPage
    void setFlag(int entry) override;
    void setCaption(int position, const QString &name) override;
    [[nodiscard]] QString caption(int position) const override;
    void setAnswersEnabled(bool enabled) override;
    void setNextEnabled(bool enabled) override;
    void setInfoVisible(bool visible) override;
    void loadInfo(const QByteArray &path) override;
    void showMessage(const QString &text) override;

    // Hover colours of the answer labels.
    void highlightAnswer(int position);
    void resetAnswerColours();

    [[nodiscard]] ClickLabel *answer(int position) const;
    [[nodiscard]] QPushButton *next() const { return m_next; }

signals:
    // The pointer moved over the page where no enabled control covers it.
    void bareMouseMoved();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] bool isBare(QPoint point) const;
    void showFlag();

    FlagPool m_pool;
    int m_entry = -1; // the flag shown, none before the first question
    QString m_infoText; // the text last loaded into the memo
    bool m_watchingScreen = false;
    QLabel *m_instruction;
    Bevel *m_frame;
    QLabel *m_flag;
    std::array<ClickLabel *, 3> m_answers;
    Memo *m_memo;
    QPushButton *m_next;
};
