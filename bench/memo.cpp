// Google Benchmark: how long the user interface waits while a quiz page shows an info text,
// from reading the file to the memo's first drawing. The worst case is a text as large as the
// memo accepts with no place to break a line: one line of that many letters.
#include "quiz/flagpool.h"
#include "quiz/infotext.h"
#include "window/appearance.h"
#include "window/memolayout.h"
#include "window/quizsheet.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace Qt::StringLiterals;

namespace {

QTemporaryDir *folder = nullptr;

// Written a minute ago, as the texts beside the program were: a file just written is read only
// once it has held still for a moment.
QByteArray writeText(const QString &name, const QByteArray &bytes)
{
    const QString path = folder->filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()
        || !file.setFileTime(
            QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime))
        qFatal("cannot write %s", qPrintable(path));
    return QFile::encodeName(path);
}

// Shows the info text `bytes` on a fresh page, as a right answer does, and draws the memo.
void showText(benchmark::State &state, const QByteArray &bytes)
{
    const QByteArray path = writeText(u"Land.txt"_s, bytes);
    for (auto _ : state) {
        QuizSheet sheet(
            QuizSheetNames {u"TabSheet1", u"Europa-Flaggen", u"Label8", u"Bevel1", u"Image",
                {u"Label1", u"Label2", u"Label3"}, u"Memo1", u"BitBtn1", u" tip"},
            FlagPool(u"europa"_s, 1), nullptr);
        sheet.resize(595, 420);
        sheet.show();
        QApplication::processEvents();
        sheet.loadInfo(path);
        sheet.setInfoVisible(true);
        auto *memo = sheet.findChild<QTextEdit *>(u"Memo1"_s);
        memo->repaint();
        benchmark::DoNotOptimize(memo->document()->blockCount());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

// A typical info text: about 1 KB in short lines.
void typicalText(benchmark::State &state)
{
    showText(state,
        QByteArray("Ein Satz \xc3\xbc"
                   "ber das Land und seine Flagge, wie er im Text steht.\n")
            .repeated(16));
}

// As much as the memo accepts, in ordinary lines.
void fullMemoInLines(benchmark::State &state)
{
    const QByteArray line = "Ein Satz über das Land und seine Flagge, wie er im Text steht.\n";
    showText(state, line.repeated(maxInfoTextBytes / line.size()));
}

// One line of `state.range(0)` letters without a space: the layout's worst case, at sizes up to
// what the memo accepts.
void oneLine(benchmark::State &state)
{
    showText(state, QByteArray(state.range(0), 'x'));
}

// As much as the memo accepts, one line without a space.
void fullMemoOneLine(benchmark::State &state)
{
    showText(state, QByteArray(maxInfoTextBytes, 'x'));
}

// As much as the memo accepts, one line of words as long as a run laid out as a word may be:
// the memo breaks each of them on its own.
void fullMemoLongWords(benchmark::State &state)
{
    const QByteArray word = QByteArray(maxUnbrokenRun, 'x') + ' ';
    showText(state, word.repeated(maxInfoTextBytes / word.size()));
}

// As much as the memo accepts, one letter with a combining accent (U+0301) for each further
// two bytes: a font that stacks each accent on the letter looks back over all accents before.
void fullMemoOneLetterWithAccents(benchmark::State &state)
{
    showText(state, "e"_ba + "\xcc\x81"_ba.repeated((maxInfoTextBytes - 1) / 2));
}

// As much as the memo accepts, empty lines only: one paragraph for each byte.
void fullMemoEmptyLines(benchmark::State &state)
{
    showText(state, QByteArray(maxInfoTextBytes, '\n'));
}

} // namespace

BENCHMARK(typicalText)->Unit(benchmark::kMillisecond);
BENCHMARK(fullMemoInLines)->Unit(benchmark::kMillisecond);
BENCHMARK(oneLine)
    ->Unit(benchmark::kMillisecond)
    ->RangeMultiplier(2)
    ->Range(8 * 1024, maxInfoTextBytes / 2)
    ->Iterations(3);
BENCHMARK(fullMemoOneLine)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(fullMemoLongWords)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(fullMemoOneLetterWithAccents)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(fullMemoEmptyLines)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    applyAppearance();
    QTemporaryDir dir;
    folder = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
