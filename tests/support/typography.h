// The typography rules every German text the learner reads keeps to: the info texts beside the
// program and the flag descriptions compiled into it.
#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

#include <utility>

// Where the memo must not wrap a line: inside a number, between a number and its unit,
// between a day and its month, inside a short abbreviation, between a ruler's name and the
// Roman number after it ("Karl III."). The texts hold these together
// with a no-break space (U+00A0); a plain space there lets the box show "50 | 000 Jahren".
inline const QList<std::pair<const char *, QRegularExpression>> &unbreakableGaps()
{
    using namespace Qt::StringLiterals;
    static const QList<std::pair<const char *, QRegularExpression>> gaps = {
        {"digit group", QRegularExpression(u"\\d \\d\\d\\d"_s)},
        {"number and unit",
            QRegularExpression(u"\\d (km²|km|m|%|Millionen|Milliarden)(?!\\w)"_s,
                QRegularExpression::UseUnicodePropertiesOption)},
        {"magnitude and unit", QRegularExpression(u"(Millionen|Milliarden) km"_s)},
        {"day and month",
            QRegularExpression(u"\\d\\. (Januar|Februar|März|April|Mai|Juni|Juli|August|September|"
                               "Oktober|November|Dezember|Jahrhundert|Jahrtausend)"_s)},
        {"abbreviation",
            QRegularExpression(
                u"(?<!\\w)\\w\\. \\w\\."_s, QRegularExpression::UseUnicodePropertiesOption)},
        // A Roman number below 400 with its full stop after a capitalised word. It must hold an
        // I, V or X, so an initial such as "C." or "L." is not taken for one.
        {"name and regnal number",
            QRegularExpression(u"(?<!\\w)\\p{Lu}\\p{Ll}+ (?=[IVXLC]*[IVX])C{0,3}(XC|XL|L?X{0,3})"
                               "(IX|IV|V?I{0,3})\\."_s,
                QRegularExpression::UseUnicodePropertiesOption)},
    };
    return gaps;
}

// The first place in `text` where the memo could break a line it should not, or an empty
// string. Besides U+0020 and the line end only U+00A0 may space the text, so every text
// keeps to one kind of fixed space.
inline QString firstBreakableGap(const QString &text)
{
    using namespace Qt::StringLiterals;
    for (const auto &[what, pattern] : unbreakableGaps()) {
        const QRegularExpressionMatch match = pattern.match(text);
        if (match.hasMatch())
            return u"%1: \"%2\""_s.arg(QLatin1StringView(what), match.captured());
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSpace() && c != u' ' && c != u'\n' && c != QChar::Nbsp)
            return u"space U+%1 in \"%2\""_s.arg(
                QString::number(c.unicode(), 16).rightJustified(4, u'0'), text.mid(i - 8, 16));
    }
    return {};
}
