// A random source for the window's tests: each question drawn is one the test planned (which
// flag, and at which position the right name stands), or else a fixed one of its own.
#pragma once

#include "quiz/random.h"

#include <deque>
#include <map>
#include <vector>

class PlannedRandom final : public RandomSource
{
public:
    struct Question
    {
        int entry; // the flag: an index into the quiz's table
        int position; // where the right name stands, 1 to 3
    };

    // The next question of the quiz whose table has `tableSize` names (the two quizzes draw
    // from one source; the table a draw asks about tells them apart).
    void plan(int tableSize, Question question) { m_plans[tableSize].push_back(question); }

    void reseed() override { m_numbers.clear(); }

    // A draw asks for the entry first (below the table's size), then for positions (below 4)
    // until it has all three, then for two wrong entries.
    int below(int bound) override
    {
        if (m_numbers.empty())
            m_numbers = numbersFor(bound, nextQuestion(bound));
        const int n = m_numbers.front();
        m_numbers.pop_front();
        return n;
    }

private:
    Question nextQuestion(int tableSize)
    {
        std::deque<Question> &plans = m_plans[tableSize];
        if (plans.empty()) {
            // Unplanned: a fixed walk over the table and the positions.
            const int k = m_unplanned++;
            return {(k * 7) % tableSize, k % 3 + 1};
        }
        const Question question = plans.front();
        plans.pop_front();
        return question;
    }

    static std::deque<int> numbersFor(int tableSize, Question q)
    {
        std::deque<int> numbers {q.entry, q.position};
        for (int p = 1; p <= 3; ++p) {
            if (p != q.position)
                numbers.push_back(p);
        }
        numbers.push_back((q.entry + 1) % tableSize);
        numbers.push_back((q.entry + 2) % tableSize);
        return numbers;
    }

    std::map<int, std::deque<Question>> m_plans;
    std::deque<int> m_numbers;
    int m_unplanned = 0;
};
