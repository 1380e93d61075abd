#include "error.h"
#include "model/project_service.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

void touch(const QString& path)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}

const Node* childNamed(const Node& folder, const QString& name)
{
    for (const auto& child : folder.getChildren()) {
        if (child->getName() == name)
            return child.get();
    }
    return nullptr;
}

} // namespace

class ProjectLoadingTest : public QObject {
    Q_OBJECT

private slots:
    void missingRootIsCreatedEmptyAsTigerProject()
    {
        QTemporaryDir dir;
        const QString root = dir.path() + "/fresh";
        const auto project = ProjectService().load(root);
        QVERIFY(QFileInfo(root).isDir());
        QCOMPARE(project->getRootNode().getPath(), root);
        QCOMPARE(project->getRootNode().getName(), QString("fresh"));
        QVERIFY(project->getRootNode().getChildren().empty());
        QCOMPARE(project->getAspects().size(), std::size_t(1));
        QCOMPARE(project->getAspects()[0].getType(), AspectType::brindle);
    }

    void aspectFollowsPomFile_data()
    {
        QTest::addColumn<bool>("pomIsFolder");
        QTest::addColumn<AspectType>("expected");
        QTest::newRow("pom.xml file") << false << AspectType::maven;
        QTest::newRow("pom.xml folder") << true << AspectType::brindle;
    }

    void aspectFollowsPomFile()
    {
        QFETCH(bool, pomIsFolder);
        QFETCH(AspectType, expected);
        QTemporaryDir dir;
        if (pomIsFolder)
            QVERIFY(QDir(dir.path()).mkdir("pom.xml"));
        else
            touch(dir.path() + "/pom.xml");
        QCOMPARE(ProjectService().load(dir.path())->getAspects()[0].getType(), expected);
    }

    void treeHoldsEveryEntryInListingOrder()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(".quillon"));
        touch(dir.path() + "/.quillon/output");
        QVERIFY(QDir(dir.path()).mkpath("src/main/java"));
        for (const char* name : {"b.tig", "a.tig", "Z", "c"})
            touch(dir.path() + "/" + name);
        touch(dir.path() + "/src/main/java/Main.java");

        const auto project = ProjectService().load(dir.path());
        const Node& root = project->getRootNode();
        QStringList names;
        for (const auto& child : root.getChildren())
            names << child->getName();
        const QStringList listed = QDir(dir.path()).entryList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
        QCOMPARE(names, listed);

        const Node* quillon = childNamed(root, ".quillon");
        QVERIFY(quillon && quillon->isFolder());
        QCOMPARE(quillon->getChildren().size(), std::size_t(1));
        QCOMPARE(quillon->getChildren()[0]->getPath(), dir.path() + "/.quillon/output");
        QCOMPARE(quillon->getChildren()[0]->getType(), NodeType::file);
        const Node* java = childNamed(*childNamed(*childNamed(root, "src"), "main"), "java");
        QVERIFY(java);
        QCOMPARE(java->getChildren()[0]->getName(), QString("Main.java"));
    }

    void relativeRootBecomesAbsolute()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("proj"));
        touch(dir.path() + "/proj/main.tig");
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const auto project = ProjectService().load("proj/");
        QDir::setCurrent(previous);
        const QString expected = QFileInfo(dir.path()).canonicalFilePath() + "/proj";
        QCOMPARE(project->getRootNode().getPath(), expected);
        QCOMPARE(project->getRootNode().getName(), QString("proj"));
        QCOMPARE(project->getRootNode().getChildren()[0]->getPath(), expected + "/main.tig");
    }

    void linksAreFollowedWithoutCreatingAnything()
    {
        QTemporaryDir outside;
        QVERIFY(QDir(outside.path()).mkdir("shared"));
        touch(outside.path() + "/shared/lib.tig");
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("sub"));
        QVERIFY(QFile::link(outside.path() + "/shared", dir.path() + "/shared"));
        QVERIFY(QFile::link(dir.path() + "/gone/target", dir.path() + "/broken"));
        QVERIFY(QFile::link(dir.path(), dir.path() + "/sub/up"));

        const auto project = ProjectService().load(dir.path());
        const Node& root = project->getRootNode();

        const Node* shared = childNamed(root, "shared");
        QVERIFY(shared && shared->isFolder());
        QCOMPARE(shared->getChildren().size(), std::size_t(1));

        const Node* broken = childNamed(root, "broken");
        QVERIFY(broken && !broken->isFolder());
        QVERIFY(!QFileInfo::exists(dir.path() + "/gone"));

        // A link back to an ancestor ends the walk instead of looping forever.
        const Node* up = childNamed(*childNamed(root, "sub"), "up");
        QVERIFY(up && up->isFolder());
        QVERIFY(up->getChildren().empty());
    }

    void unreadableFolderLoadsEmpty()
    {
        if (::geteuid() == 0)
            QSKIP("running as root: permissions do not stop listing");
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("locked"));
        touch(dir.path() + "/locked/secret");
        QFile::setPermissions(dir.path() + "/locked", QFileDevice::WriteOwner);
        const auto project = ProjectService().load(dir.path());
        QFile::setPermissions(dir.path() + "/locked", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const Node* locked = childNamed(project->getRootNode(), "locked");
        QVERIFY(locked && locked->isFolder());
        QVERIFY(locked->getChildren().empty());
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
        touch(dir.path() + "/file");
        const QString root = dir.path() + "/" + relativeRoot;
        try {
            ProjectService().load(root);
            QFAIL("load did not throw");
        } catch (const QuillonError& error) {
            QVERIFY2(error.message().contains(root), qPrintable(error.message()));
        }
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
        QVERIFY_THROWS_EXCEPTION(QuillonError, service.createEntry(dir.path() + "/notes.tig", FileType::file));
        QVERIFY_THROWS_EXCEPTION(QuillonError, service.createEntry(dir.path() + "/a/b", FileType::folder));
    }
};

QTEST_GUILESS_MAIN(ProjectLoadingTest)
#include "tst_project_loading.moc"
