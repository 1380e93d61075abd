// From a line a running tool prints to that line in the output pane: after a quiet moment (the
// usual case: a build printing now and then), and in a steady stream, where lines that come close
// together are gathered into fewer writes of the output file.
#include "bench_main.h"

#include "look/theme_switcher.h"
#include "components/output_box/output_box.h"
#include "components/output_box/output_view.h"
#include "features/feature_catalogues.h"
#include "output/file_utils.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A stand-in Maven whose build prints each line the benchmark writes into its FIFO, until "end".
const char* const standInMaven = R"(#!/bin/sh
if [ "$1" = clean ]; then
    while read -r line; do
        [ "$line" = end ] && exit 0
        printf '%s\n' "$line"
    done <"$QUILLON_BENCH_GATE"
fi
)";

struct PrintingRun {
    QTemporaryDir dir;
    QString root;
    int gate = -1;
    QByteArray savedPath = qgetenv("PATH");
    bool ended = false;

    PrintingRun()
    {
        root = dir.filePath("project");
        QDir().mkpath(root);
        QFile pom(root + "/pom.xml");
        pom.open(QIODevice::WriteOnly);
        QFile maven(dir.filePath("mvn"));
        maven.open(QIODevice::WriteOnly);
        maven.write(standInMaven);
        maven.setPermissions(maven.permissions() | QFileDevice::ExeOwner);
        maven.close();
        const QByteArray fifo = QFile::encodeName(dir.filePath("gate"));
        ::mkfifo(fifo.constData(), 0600);
        // Read-write, so opening never waits for the tool to open its end.
        gate = ::open(fifo.constData(), O_RDWR);
        qputenv("QUILLON_BENCH_GATE", fifo);
        qputenv("PATH", QFile::encodeName(dir.path()) + ':' + savedPath);
    }

    ~PrintingRun()
    {
        print("end");
        if (!QTest::qWaitFor([this] { return ended; }, 10'000))
            qWarning("the stand-in build did not end");
        ::close(gate);
        qputenv("PATH", savedPath);
    }

    void start()
    {
        for (const auto& feature : feature_catalogues::mavenFeatures()) {
            if (feature->getType() == FeatureType{MavenFeature::exec})
                QCoro::connect(feature->execute(root), qApp, [this](const RunResult&) { ended = true; });
        }
    }

    void print(const QByteArray& line) const
    {
        const QByteArray bytes = line + '\n';
        [[maybe_unused]] const ssize_t written = ::write(gate, bytes.constData(), size_t(bytes.size()));
    }
};

bool shows(const OutputView& view, const QString& line)
{
    const OutputLines& lines = view.lines();
    for (qsizetype index = lines.count() - 1; index >= 0; --index) {
        if (lines.line(index) == line)
            return true;
    }
    return false;
}

void linePrintedToPane(benchmark::State& state)
{
    const bool quiet = state.range(0) == 1;
    PrintingRun run;
    ThemeSwitcher themes;
    QWidget area;
    area.resize(800, 600);
    OutputBox box(run.root, file_utils::outputFilePath(run.root), themes, &area);
    area.show();
    run.start();
    QSignalSpy changed(box.view(), &OutputView::linesChanged);
    int round = 0;
    for (auto _ : state) {
        if (quiet)
            QTest::qWait(300);
        const QString line = QStringLiteral("[INFO] line %1").arg(round++);
        QElapsedTimer clock;
        clock.start();
        run.print(line.toUtf8());
        while (!shows(*box.view(), line))
            changed.wait(5000);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

} // namespace

BENCHMARK(linePrintedToPane)->ArgName("afterQuiet")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

QUILLON_WIDGET_BENCHMARK_MAIN()
