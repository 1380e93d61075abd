// Loads a generated tree of 100,000 entries and walks the same tree with `find -L`, alternating
// several rounds in one run on warm caches, and prints the medians and their ratio.
#include "model/project_service.h"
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
constexpr int rounds = 5;

qint64 countNodes(const Node& node)
{
    qint64 count = 1;
    for (const auto& child : node.getChildren())
        count += countNodes(*child);
    return count;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// find's own output goes to /dev/null so that only the walk is timed, as for the loader.
double timeFind(const QString& root)
{
    QProcess find;
    find.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    find.start(QStringLiteral("find"), {QStringLiteral("-L"), root});
    find.waitForFinished(-1);
    return timer.nsecsElapsed() / 1e6;
}

double timeLoad(const QString& root, qint64& nodes)
{
    QElapsedTimer timer;
    timer.start();
    const auto project = ProjectService().load(root);
    const double elapsed = timer.nsecsElapsed() / 1e6;
    nodes = countNodes(project->getRootNode());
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

    qint64 nodes = 0;
    timeFind(root); // warm the caches for both
    timeLoad(root, nodes);
    std::vector<double> findTimes;
    std::vector<double> loadTimes;
    for (int round = 0; round < rounds; ++round) {
        findTimes.push_back(timeFind(root));
        loadTimes.push_back(timeLoad(root, nodes));
    }
    const double find = median(findTimes);
    const double load = median(loadTimes);
    std::printf("entries below the root: %lld\n", static_cast<long long>(nodes - 1));
    std::printf("find -L (whole process), median of %d: %.1f ms\n", rounds, find);
    std::printf("ProjectService::load, median of %d:      %.1f ms\n", rounds, load);
    std::printf("ratio load / find -L: %.2f (target: at most 1.50)\n", load / find);
    return 0;
}
