// From a rewrite of a 200,000-line output file to the pane having read it and drawn it.
#include "bench_main.h"

#include "look/theme_switcher.h"
#include "components/output_box/output_box.h"
#include "output/output_file_watch.h"
#include "components/output_box/output_view.h"
#include "output/file_utils.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

QString outputOfLines(int lineCount, int variant)
{
    static const QStringList shapes{"[INFO] Compiling module %1 of the project with a reasonably long line",
                                    "[DEBUG] resolved dependency org.example:library:%1",
                                    "[WARNING] deprecated call in Source%1.java",
                                    "[ERROR] cannot find symbol %1",
                                    "plain program output number %1"};
    QString text;
    // About 60 characters per line is reserved up front, an estimate for the 200,000 appends.
    text.reserve(qsizetype(lineCount) * 60);
    for (int line = 0; line < lineCount; ++line) {
        text += shapes[(line + variant) % shapes.size()].arg(line);
        text += u'\n';
    }
    return text;
}

void rereadAndDraw(benchmark::State& state)
{
    const int lineCount = int(state.range(0));
    QTemporaryDir root;
    file_utils::writeOutput(QString(), root.path());
    ThemeSwitcher themes;
    QWidget area;
    area.resize(1000, 800);
    OutputBox box(root.path(), file_utils::outputFilePath(root.path()), themes, &area);
    box.setHeightFraction(1.0);
    area.show();
    // The rounds alternate between the two texts, so every write changes the content.
    const QString texts[2] = {outputOfLines(lineCount, 0), outputOfLines(lineCount, 1)};
    QSignalSpy drawn(box.findChild<OutputFileWatch*>(), &OutputFileWatch::linesChanged);
    int round = 0;
    for (auto _ : state) {
        const QString& text = texts[round++ % 2];
        const QStringView firstLine = QStringView(text).left(text.indexOf(u'\n'));
        file_utils::writeOutput(text, root.path());
        QElapsedTimer clock;
        clock.start();
        while (box.view()->lines().count() != lineCount + 1 || box.view()->lines().line(0) != firstLine)
            drawn.wait(5000);
        // repaint draws at once, so the painting falls inside the timed span.
        box.view()->viewport()->repaint();
        // Only the time after the write is counted: from the rewrite to the pane having read and
        // drawn it.
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["lines"] = lineCount;
}

} // namespace

BENCHMARK(rereadAndDraw)->Arg(200'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

QUILLON_WIDGET_BENCHMARK_MAIN()
