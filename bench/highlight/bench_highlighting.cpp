// Throughput of the whole-text highlight, and the cost of re-styling after a one-character edit in
// the middle of a long file, as the editor does it through the lexer.
#include "code_theme.h"
#include "grammars.h"
#include "highlighted_text.h"
#include "mode_lexer.h"
#include "source_generator.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr qsizetype fiveMegabytes = 5 * 1024 * 1024;

void highlightWholeText(benchmark::State& state, const Grammar& grammar, const QString& text)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(highlightText(grammar, text));
    state.SetBytesProcessed(state.iterations() * text.toUtf8().size());
}

void BM_HighlightJava(benchmark::State& state)
{
    highlightWholeText(state, javaGrammar(), source_generator::java(fiveMegabytes));
}

void BM_HighlightTiger(benchmark::State& state)
{
    highlightWholeText(state, tigerGrammar(), source_generator::tiger(fiveMegabytes));
}

// A 100,000-line file, fully styled once; each iteration types one character in the middle and
// re-styles what a screen of 60 lines below it shows, as the editor asks before painting. Only the
// re-styling is timed: the editor's own insertion is not the lexer's work.
void restyleAfterEdit(benchmark::State& state, const Grammar& grammar, const QString& text)
{
    QsciScintilla editor;
    auto* lexer = new ModeLexer(grammar, javaCodeTheme(), &editor);
    editor.setLexer(lexer);
    editor.setText(text);
    const auto send = [&editor](unsigned int message, unsigned long wParam = 0, long lParam = 0) {
        return editor.SendScintilla(message, wParam, lParam);
    };
    send(QsciScintillaBase::SCI_COLOURISE, 0, -1);
    const int line = editor.lines() / 2;
    const int column = editor.text(line).size() / 2;
    const auto visibleEnd = [&] { return send(QsciScintillaBase::SCI_POSITIONFROMLINE, line + 60); };

    for (auto _ : state) {
        state.PauseTiming();
        editor.insertAt(QStringLiteral("x"), line, column);
        state.ResumeTiming();
        send(QsciScintillaBase::SCI_COLOURISE, send(QsciScintillaBase::SCI_POSITIONFROMLINE, line), visibleEnd());
        state.PauseTiming();
        editor.setSelection(line, column, line, column + 1);
        editor.removeSelectedText();
        send(QsciScintillaBase::SCI_COLOURISE, send(QsciScintillaBase::SCI_POSITIONFROMLINE, line), visibleEnd());
        state.ResumeTiming();
    }
    state.counters["lines"] = editor.lines();
}

QString firstLines(const QString& text, int lines)
{
    qsizetype end = 0;
    for (int line = 0; line < lines && end >= 0; ++line)
        end = text.indexOf(u'\n', end) + 1;
    return text.left(end);
}

void BM_RestyleAfterEditJava(benchmark::State& state)
{
    restyleAfterEdit(state, javaGrammar(), firstLines(source_generator::java(fiveMegabytes), 100'000));
}

void BM_RestyleAfterEditTiger(benchmark::State& state)
{
    restyleAfterEdit(state, tigerGrammar(), firstLines(source_generator::tiger(fiveMegabytes), 100'000));
}

} // namespace

BENCHMARK(BM_HighlightJava)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HighlightTiger)->Unit(benchmark::kMillisecond);
// The untimed insertion costs a hundred times the timed re-style, so a time-based iteration count
// would run for minutes.
BENCHMARK(BM_RestyleAfterEditJava)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_RestyleAfterEditTiger)->Unit(benchmark::kMicrosecond)->Iterations(200);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
