// Loads a generated tree of 100,000 entries with `quillon-cli tree --summary` and walks the same
// tree with `find -L`, both as whole processes, start-up included, alternating several rounds in
// one run on warm caches, and prints the medians and their ratio.
#include "tree_generator.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int entryCount = 100'000;
constexpr int rounds = 9;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// What the commands print goes to /dev/null, so that only the walks and the start-ups are timed.
double timeProcess(const QString& program, const QStringList& arguments, int& exitCode)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, arguments);
    process.waitForFinished(-1);
    const double elapsed = timer.nsecsElapsed() / 1e6;
    exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return elapsed;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("tree"));
    QDir().mkdir(root);
    if (!tree_generator::generate(root, entryCount)) {
        std::fprintf(stderr, "could not generate the tree under %s\n", qPrintable(root));
        return 1;
    }

    const QString find = QStringLiteral("find");
    const QStringList findArguments{QStringLiteral("-L"), root};
    const QString cli = QStringLiteral(QUILLON_CLI);
    const QStringList cliArguments{QStringLiteral("tree"), root, QStringLiteral("--summary")};
    int exitCode = 0;
    timeProcess(find, findArguments, exitCode); // warm the caches for both
    timeProcess(cli, cliArguments, exitCode);
    if (exitCode != 0) {
        std::fprintf(stderr, "%s tree failed with exit code %d\n", QUILLON_CLI, exitCode);
        return 1;
    }
    std::vector<double> findTimes;
    std::vector<double> loadTimes;
    std::vector<double> ratios; // pair by pair, so drifts of the machine's speed cancel out
    for (int round = 0; round < rounds; ++round) {
        findTimes.push_back(timeProcess(find, findArguments, exitCode));
        loadTimes.push_back(timeProcess(cli, cliArguments, exitCode));
        ratios.push_back(loadTimes.back() / findTimes.back());
    }
    std::printf("entries below the root: %d\n", entryCount);
    std::printf("find -L, whole process, median of %d:                 %.1f ms\n", rounds, median(findTimes));
    std::printf("quillon-cli tree --summary, whole process, median of %d: %.1f ms\n", rounds, median(loadTimes));
    std::printf("ratio quillon-cli / find -L, median of pairs: %.2f (target: at most 1.20)\n", median(ratios));
    return 0;
}
