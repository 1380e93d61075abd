/*
 * Tests that DiskTree follows outside changes to the folders it watches and watches only the
 * requested folders that exist. It must also settle after a burst of changes and report a vanished
 * project folder without recreating it. Each test loads a tree with NodeService and hands it to
 * DiskTree. It then changes files through a shell, so every change comes from another process.
 */
#include "model/disk_tree.h"
#include "model/node_service.h"
#include "outside_change.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Looks only at direct children and returns nullptr when none has the name.
const Node* childNamed(const Node& folder, const QString& name)
{
    for (const auto& child : folder.getChildren()) {
        if (child->getName() == name)
            return child.get();
    }
    return nullptr;
}

// The names below the root, folders ending in "/", e.g. "src/", "src/a.tig".
QStringList entriesOf(const Node& folder, const QString& prefix = QString())
{
    QStringList entries;
    for (const auto& child : folder.getChildren()) {
        const QString name = prefix + child->getName();
        entries << (child->isFolder() ? name + u'/' : name);
        if (child->isFolder())
            entries << entriesOf(*child, name + u'/');
    }
    // Sorting at every level makes the result independent of the order the file system lists
    // entries in.
    entries.sort();
    return entries;
}

} // namespace

class DiskTreeTest : public QObject {
    Q_OBJECT

private slots:
    void followsChangesInWatchedFolders_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("entries");
        // before is the tree the test function starts from; the rows that only add entries build
        // on it.
        const QStringList before{"main.tig", "src/", "src/lib.tig"};
        QTest::newRow("file created") << "touch exec" << QStringList{"exec", "main.tig", "src/", "src/lib.tig"};
        QTest::newRow("file removed") << "rm main.tig" << QStringList{"src/", "src/lib.tig"};
        QTest::newRow("file renamed") << "mv main.tig start.tig" << QStringList{"src/", "src/lib.tig", "start.tig"};
        QTest::newRow("folder with contents created")
            << "mkdir -p target/classes && touch target/classes/Main.class"
            << (before + QStringList{"target/", "target/classes/", "target/classes/Main.class"});
        QTest::newRow("in a watched subfolder") << "touch src/util.tig" << (before + QStringList{"src/util.tig"});
        QTest::newRow("folder removed") << "rm -r src" << QStringList{"main.tig"};
    }

    void followsChangesInWatchedFolders()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, entries);
        // The expected list is sorted like entriesOf's result, so QCOMPARE checks contents, not
        // order.
        entries.sort();
        QTemporaryDir dir;
        runShell(dir.path(), "mkdir src && touch main.tig src/lib.tig");
        const std::unique_ptr<Node> loaded = NodeService().loadTree(dir.path());
        DiskTree tree(*loaded);
        // The root and src are both watched, so a change one level down is seen too.
        tree.watchFolders({dir.path(), dir.filePath("src")});
        QSignalSpy changed(&tree, &DiskTree::changed);

        runShell(dir.path(), change);
        // Changes arrive asynchronously, so the comparison is retried for up to five seconds.
        QTRY_COMPARE_WITH_TIMEOUT(entriesOf(tree.root()), entries, 5000);
        // The check asks for at least one changed signal, since a change may be reported more than
        // once.
        QVERIFY(changed.count() >= 1);
        QCOMPARE(tree.root().getPath(), dir.path());
    }

    void watchesExactlyTheFoldersAskedThatExist()
    {
        QTemporaryDir dir;
        runShell(dir.path(), "mkdir a b");
        const std::unique_ptr<Node> loaded = NodeService().loadTree(dir.path());
        DiskTree tree(*loaded);
        // gone was never created, so it must not appear among the watched folders.
        tree.watchFolders({dir.path(), dir.filePath("a"), dir.filePath("gone")});
        QStringList watched = tree.watchedFolders();
        watched.sort();
        QCOMPARE(watched, (QStringList{dir.path(), dir.filePath("a")}));

        // A second call replaces the watch list rather than adding to it.
        tree.watchFolders({dir.filePath("b")});
        QCOMPARE(tree.watchedFolders(), QStringList{dir.filePath("b")});
    }

    void burstOfChangesEndsInTheFinalState()
    {
        QTemporaryDir dir;
        const std::unique_ptr<Node> loaded = NodeService().loadTree(dir.path());
        DiskTree tree(*loaded);
        tree.watchFolders({dir.path()});
        // 200 files created and two removed in one quick burst must settle at 198.
        runShell(dir.path(), "for i in $(seq 1 200); do touch f$i; done; rm f1 f2");
        QTRY_COMPARE_WITH_TIMEOUT(tree.root().getChildren().size(), size_t(198), 5000);
        QVERIFY(!childNamed(tree.root(), "f1"));
        QVERIFY(childNamed(tree.root(), "f200"));
    }

    // A reread must never create the project folder again behind the user's back.
    void removedProjectFolderIsReportedAndNotRecreated()
    {
        QTemporaryDir parent;
        const QString root = parent.filePath("shop");
        QVERIFY(QDir().mkpath(root + "/src"));
        const std::unique_ptr<Node> loaded = NodeService().loadTree(root);
        DiskTree tree(*loaded);
        QSignalSpy failed(&tree, &DiskTree::readFailed);
        QVERIFY(QDir(root).removeRecursively());

        tree.reread();
        // readFailed arrives after reread returns, so the test waits for it. Its first argument
        // must name the missing folder.
        QVERIFY(failed.wait());
        QVERIFY2(failed.first().at(0).toString().contains(root), qPrintable(failed.first().at(0).toString()));
        QVERIFY(!QFileInfo::exists(root));
        QVERIFY(childNamed(tree.root(), "src")); // the last tree read stays shown
    }
};

QTEST_GUILESS_MAIN(DiskTreeTest)
#include "tst_disk_tree.moc"
