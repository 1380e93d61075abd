/*
 * Tests how ProjectService::load turns a root folder into a project. It covers the node tree, the
 * aspect and project type, links, unreadable folders, undecodable names and the roots load
 * refuses. NodeService::readFolder opens a folder that load left to be read on demand, and
 * createEntry adds new files and folders. The helpers walk the tree from getRootNode: childNamed
 * finds a child by name or returns null, and countNodes counts a node with all its descendants.
 * Each test builds its entries in a QTemporaryDir, so load sees only what that test made.
 */
#include "error.h"
#include "model/project_service.h"
#include "test_settings.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates an empty file, truncating one that exists; returns false when it cannot be opened for
// writing.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// Returns the first child with that name, or null when none has it.
const Node* childNamed(const Node& folder, const QString& name)
{
    for (const auto& child : folder.getChildren()) {
        if (child->getName() == name)
            return child.get();
    }
    return nullptr;
}

// Counts the node itself plus all its descendants recursively, e.g. 3 for a folder holding two
// files.
qint64 countNodes(const Node& node)
{
    qint64 count = 1;
    for (const auto& child : node.getChildren())
        count += countNodes(*child);
    return count;
}

} // namespace

class ProjectLoadingTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }

private slots:
    void missingRootIsCreatedEmptyAsTigerProject()
    {
        QTemporaryDir dir;
        // fresh doesn't exist yet; load must create it and report an empty root named after the
        // path's last segment.
        const QString root = dir.path() + "/fresh";
        const auto project = ProjectService().load(root);
        QVERIFY(QFileInfo(root).isDir());
        QCOMPARE(project->getRootNode().getPath(), root);
        QCOMPARE(project->getRootNode().getName(), QString("fresh"));
        QVERIFY(project->getRootNode().getChildren().empty());
        // With no pom.xml, the one aspect is brindle.
        QCOMPARE(project->getAspects().size(), std::size_t(1));
        QCOMPARE(project->getAspects()[0].getType(), AspectType::brindle);
    }

    void aspectFollowsPomFile_data()
    {
        QTest::addColumn<bool>("pomIsFolder");
        QTest::addColumn<AspectType>("expected");
        QTest::addColumn<ProjectType>("kind");
        QTest::newRow("pom.xml file") << false << AspectType::maven << ProjectType::java;
        // A folder named pom.xml doesn't count, so the project keeps the brindle aspect and the
        // tiger type.
        QTest::newRow("pom.xml folder") << true << AspectType::brindle << ProjectType::tiger;
    }

    void aspectFollowsPomFile()
    {
        QFETCH(bool, pomIsFolder);
        QFETCH(AspectType, expected);
        QFETCH(ProjectType, kind);
        QTemporaryDir dir;
        if (pomIsFolder)
            QVERIFY(QDir(dir.path()).mkdir("pom.xml"));
        else
            QVERIFY(touch(dir.path() + "/pom.xml"));
        const auto project = ProjectService().load(dir.path());
        QCOMPARE(project->getAspects()[0].getType(), expected);
        QCOMPARE(project->kind(), kind);
    }

    void treeHoldsEveryEntryInListingOrder()
    {
        QTemporaryDir dir;
        // The output folder is created too, and the comparison below shows load lists it like any
        // other entry.
        QVERIFY(QDir(dir.path()).mkpath(".quillon"));
        QVERIFY(touch(dir.path() + "/.quillon/output"));
        QVERIFY(QDir(dir.path()).mkpath("src/main/java"));
        for (const char* name : {"b.tig", "a.tig", "Z", "c"})
            QVERIFY(touch(dir.path() + "/" + name));
        QVERIFY(touch(dir.path() + "/src/main/java/Main.java"));

        const auto project = ProjectService().load(dir.path());
        const Node& root = project->getRootNode();
        QStringList names;
        for (const auto& child : root.getChildren())
            names << child->getName();
        // Listing unsorted, with hidden and system entries, gives the folder's own order; equal
        // names show load neither sorts nor filters.
        const QStringList listed = QDir(dir.path()).entryList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
        QCOMPARE(names, listed);

        const Node* quillon = childNamed(root, ".quillon");
        QVERIFY(quillon && quillon->isFolder());
        QCOMPARE(quillon->getChildren().size(), std::size_t(1));
        // A child's path is its parent's path joined with its name.
        QCOMPARE(quillon->getChildren()[0]->getPath(), dir.path() + "/.quillon/output");
        QCOMPARE(quillon->getChildren()[0]->getType(), NodeType::file);
        // Chained lookups reach src/main/java three levels down, showing real folders are read
        // fully at load.
        const Node* java = childNamed(*childNamed(*childNamed(root, "src"), "main"), "java");
        QVERIFY(java);
        QCOMPARE(java->getChildren()[0]->getName(), QString("Main.java"));
    }

    void relativeRootBecomesAbsolute()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("proj"));
        QVERIFY(touch(dir.path() + "/proj/main.tig"));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        // The root is given relative and with a trailing slash; it must come back absolute and
        // named without the slash.
        const auto project = ProjectService().load("proj/");
        // Restored right after load so that a failing comparison doesn't leave the process in the
        // temporary folder.
        QDir::setCurrent(previous);
        // Canonical because the current folder set above is reported with its links resolved.
        const QString expected = QFileInfo(dir.path()).canonicalFilePath() + "/proj";
        QCOMPARE(project->getRootNode().getPath(), expected);
        QCOMPARE(project->getRootNode().getName(), QString("proj"));
        QCOMPARE(project->getRootNode().getChildren()[0]->getPath(), expected + "/main.tig");
    }

    void linksToFoldersAreListedButReadOnlyOnDemand()
    {
        QTemporaryDir outside;
        QVERIFY(QDir(outside.path()).mkpath("shared/deeper"));
        QVERIFY(touch(outside.path() + "/shared/lib.tig"));
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QVERIFY(touch(dir.path() + "/sub/a.tig"));
        // shared leads outside the project, lib.tig to a file outside, broken to a path that
        // doesn't exist, sub/up back to the root, and alias to a folder inside.
        QVERIFY(QFile::link(outside.path() + "/shared", dir.path() + "/shared"));
        QVERIFY(QFile::link(outside.path() + "/shared/lib.tig", dir.path() + "/lib.tig"));
        QVERIFY(QFile::link(dir.path() + "/gone/target", dir.path() + "/broken"));
        QVERIFY(QFile::link(dir.path(), dir.path() + "/sub/up"));
        QVERIFY(QFile::link(dir.path() + "/sub", dir.path() + "/alias"));

        const auto project = ProjectService().load(dir.path());
        const Node& root = project->getRootNode();

        // The real folder is read at its own place; every link to a folder waits to be opened.
        const Node* sub = childNamed(root, "sub");
        QVERIFY(sub && !sub->isReadOnDemand());
        // a.tig and the up link.
        QCOMPARE(sub->getChildren().size(), std::size_t(2));
        for (const Node* link : {childNamed(root, "shared"), childNamed(root, "alias"), childNamed(*sub, "up")}) {
            QVERIFY(link && link->isFolder() && link->isReadOnDemand());
            QVERIFY(link->getChildren().empty());
        }
        const Node* fileLink = childNamed(root, "lib.tig");
        QVERIFY(fileLink && !fileLink->isFolder() && !fileLink->hasProblem());
        const Node* broken = childNamed(root, "broken");
        QVERIFY(broken && !broken->isFolder());
        // Loading must not create the broken link's missing target.
        QVERIFY(!QFileInfo::exists(dir.path() + "/gone"));

        // Opening a link reads one level; its folders wait in turn.
        const auto shared = NodeService().readFolder(childNamed(root, "shared")->getPath());
        // lib.tig and deeper.
        QCOMPARE(shared->getChildren().size(), std::size_t(2));
        const Node* deeper = childNamed(*shared, "deeper");
        QVERIFY(deeper && deeper->isReadOnDemand());
        // The child's path stays under the link's path rather than its target, so the tree keeps
        // the project's own view.
        QCOMPARE(deeper->getPath(), dir.path() + "/shared/deeper");
    }

    // Two links per level to the next level's folder made the tree grow as 2^depth; a link to the
    // file system's root pulled in the whole disk.
    void linksCannotBlowUpTheTree()
    {
        QTemporaryDir dir;
        // Each level holds a real "level" folder and two links to it; following the links would
        // double the nodes at each level.
        constexpr int levels = 20;
        QString level = dir.path();
        for (int depth = 0; depth < levels; ++depth) {
            const QString next = level + "/level";
            QVERIFY(QDir().mkdir(next));
            QVERIFY(QFile::link(next, level + "/left"));
            QVERIFY(QFile::link(next, level + "/right"));
            level = next;
        }
        QVERIFY(QFile::link("/", dir.path() + "/everything"));

        const auto project = ProjectService().load(dir.path());
        // One root, plus three entries for each of the 20 levels (the folder and its two links),
        // plus the everything link: 62 nodes, since no link is followed.
        QCOMPARE(countNodes(project->getRootNode()), qint64(1 + 3 * levels + 1));
        const Node* everything = childNamed(project->getRootNode(), "everything");
        QVERIFY(everything && everything->isReadOnDemand() && everything->getChildren().empty());

        // Opening the link to / reads only one level, so no entry comes back with children of its
        // own.
        const auto top = NodeService().readFolder(everything->getPath());
        QVERIFY(!top->getChildren().empty());
        for (const auto& child : top->getChildren())
            QVERIFY2(child->getChildren().empty(), qPrintable(child->getPath()));
    }

    void unreadableFolderSaysWhy()
    {
        // Running as root, permissions don't block listing, so the expected problem could not
        // appear.
        if (::geteuid() == 0)
            QSKIP("running as root: permissions do not stop listing (the command-line test covers it unprivileged)");
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("locked"));
        QVERIFY(touch(dir.path() + "/locked/secret"));
        // Only write permission is left, so the folder cannot be listed.
        QFile::setPermissions(dir.path() + "/locked", QFileDevice::WriteOwner);
        const auto project = ProjectService().load(dir.path());
        // Restored before the checks so that a failure doesn't leave behind a folder the temporary
        // directory cannot remove.
        QFile::setPermissions(dir.path() + "/locked", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const Node* locked = childNamed(project->getRootNode(), "locked");
        QVERIFY(locked && locked->isFolder());
        QVERIFY(locked->getChildren().empty());
        QCOMPARE(locked->getProblem(), QString("couldn't be read: Permission denied"));
        // The problem stays on the locked folder and does not spread to its parent.
        QVERIFY(!project->getRootNode().hasProblem());
    }

    void namesThatAreNotUtf8AreListedButNotOpened()
    {
        QTemporaryDir dir;
        // Native bytes are used below because some of the names cannot be held in a QString.
        const QByteArray native = QFile::encodeName(dir.path());
        // QTemporaryDir can only remove the names it can decode.
        const auto removeUndecodable = qScopeGuard([&] {
            ::unlink((native + "/bad\xff/inside.tig").constData());
            ::rmdir((native + "/bad\xff").constData());
            ::unlink((native + "/latin\xe9.tig").constData());
        });
        // The entries are made with POSIX calls on raw bytes, since QFile takes names only as a
        // QString.
        QVERIFY(::mkdir((native + "/bad\xff").constData(), 0755) == 0);
        for (const QByteArray name : {"/bad\xff/inside.tig", "/latin\xe9.tig", "/caf\xc3\xa9.tig"}) {
            const int fd = ::open((native + name).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            QVERIFY(fd >= 0);
            ::close(fd);
        }

        const auto project = ProjectService().load(dir.path());
        QStringList problems;
        // Each undecodable entry carries a problem and no children, so the odd folder's file never
        // appears; the one valid name must decode as café.
        for (const auto& child : project->getRootNode().getChildren()) {
            if (child->hasProblem())
                problems << child->getProblem();
            else
                QCOMPARE(child->getName(), QString("caf\u00e9.tig"));
            QVERIFY(child->getChildren().empty());
        }
        // One problem for the folder and one for the file whose name doesn't decode.
        QCOMPARE(problems.size(), 2);
        for (const QString& problem : problems)
            QVERIFY2(problem.contains("names that aren't valid UTF-8"), qPrintable(problem));
    }

    void impossibleRootThrows_data()
    {
        QTest::addColumn<QString>("relativeRoot");
        QTest::newRow("parent missing") << "no/such/root";
        QTest::newRow("root is a file") << "file";
    }

    void impossibleRootThrows()
    {
        QFETCH(QString, relativeRoot);
        QTemporaryDir dir;
        QVERIFY(touch(dir.path() + "/file"));
        // Either the root's parent is missing or a file stands at the root.
        const QString root = dir.path() + "/" + relativeRoot;
        try {
            ProjectService().load(root);
            QFAIL("load did not throw");
        } catch (const QuillonError& error) {
            QVERIFY2(error.message().contains(root), qPrintable(error.message()));
        }
        // A failed load must not create the missing parent folders, unlike a missing root whose
        // parent exists.
        QVERIFY(!QFileInfo::exists(dir.path() + "/no"));
    }

    void createEntryMakesNewEntriesOnly()
    {
        QTemporaryDir dir;
        NodeService service;
        service.createEntry(dir.path() + "/notes.tig", FileType::file);
        service.createEntry(dir.path() + "/lib", FileType::folder);
        QVERIFY(QFileInfo(dir.path() + "/notes.tig").isFile());
        QVERIFY(QFileInfo(dir.path() + "/lib").isDir());
        // An existing entry is not overwritten: creating it again throws.
        QVERIFY_THROWS_EXCEPTION(QuillonError, service.createEntry(dir.path() + "/notes.tig", FileType::file));
        // Parent folder a doesn't exist and is not created, so this throws.
        QVERIFY_THROWS_EXCEPTION(QuillonError, service.createEntry(dir.path() + "/a/b", FileType::folder));
    }
};

QTEST_GUILESS_MAIN(ProjectLoadingTest)
#include "tst_project_loading.moc"
