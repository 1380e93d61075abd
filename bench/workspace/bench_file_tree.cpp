// From a file appearing on disk, written by another program, to its row in the open file tree.
// The whole tree is read again on each change, so the time grows with the project's size.
#include "bench_main.h"

#include "look/theme_switcher.h"
#include "components/file_tree/file_provider.h"
#include "components/file_tree/file_tree.h"
#include "components/file_tree/tree_view.h"
#include "model/node_service.h"
#include "shell/directory_picker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

class NoPicker : public DirectoryPicker {
public:
    QCoro::Task<std::optional<QString>> pickDirectory(const QString&) override { co_return std::nullopt; }
};

// A project of `entries` files in folders of 100.
void fillProject(const QString& root, int entries)
{
    for (int index = 0; index < entries; ++index) {
        const QString folder = QStringLiteral("%1/pkg%2").arg(root).arg(index / 100);
        if (index % 100 == 0)
            QDir().mkpath(folder);
        QFile(QStringLiteral("%1/File%2.java").arg(folder).arg(index)).open(QIODevice::WriteOnly);
    }
}

bool showsRow(const TreeView& view, const QString& label)
{
    for (const TreeRow& row : view.rows()) {
        if (row.label == label)
            return true;
    }
    return false;
}

void fileAppearsInTree(benchmark::State& state)
{
    QTemporaryDir root;
    fillProject(root.path(), int(state.range(0)));
    const std::unique_ptr<Node> loaded = NodeService().loadTree(root.path());
    ThemeSwitcher themes;
    FileProvider provider;
    NoPicker picker;
    FileTree tree(*loaded, provider, themes, picker);
    tree.resize(320, 800);
    tree.show();
    tree.treeView()->toggleExpansion(*tree.treeView()->rows().front().node);
    QSignalSpy rows(tree.treeView(), &TreeView::rowsChanged);
    int round = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("new%1.tig").arg(round++);
        QFile file(root.filePath(name));
        file.open(QIODevice::WriteOnly);
        QElapsedTimer clock;
        clock.start();
        file.close();
        while (!showsRow(*tree.treeView(), name))
            rows.wait(5000);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    state.counters["entries"] = double(state.range(0));
}

} // namespace

BENCHMARK(fileAppearsInTree)->Arg(1'000)->Arg(20'000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

QUILLON_WIDGET_BENCHMARK_MAIN()
