#include "scripted_directory_picker.h"

#include "look/theme_switcher.h"
#include "components/file_tree/file_provider.h"
#include "components/file_tree/file_tree.h"
#include "components/file_tree/tree_rows.h"
#include "components/file_tree/tree_view.h"
#include "components/popups/add_file_popup.h"
#include "model/node.h"
#include "model/path_utils.h"
#include "model/project_service.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <fcntl.h>
#include <unistd.h>

namespace {

void touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

QStringList labelsOf(const TreeView& view)
{
    QStringList labels;
    for (const TreeRow& row : view.rows())
        labels << row.label;
    return labels;
}

} // namespace

class FileTreePanelTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> _dir;
    std::shared_ptr<Project> _project;
    ThemeSwitcher _themes;
    FileProvider* _provider = nullptr;
    std::unique_ptr<ScriptedDirectoryPicker> _picker;
    std::unique_ptr<FileTree> _tree;

    void clickRow(const QString& label)
    {
        const TreeView& view = *_tree->treeView();
        for (size_t index = 0; index < view.rows().size(); ++index) {
            if (view.rows()[index].label == label) {
                QTest::mouseClick(_tree->treeView(), Qt::LeftButton, {},
                                  QPoint(40, int(index) * TreeView::rowHeight + TreeView::rowHeight / 2));
                return;
            }
        }
        QFAIL(qPrintable("no row " + label));
    }

    AddFilePopup* openPopup(FileType type)
    {
        QTest::mouseClick(type == FileType::file ? _tree->newFileButton() : _tree->newFolderButton(), Qt::LeftButton);
        for (AddFilePopup* popup : _tree->findChildren<AddFilePopup*>()) {
            if (popup->isVisible())
                return popup;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        _dir = std::make_unique<QTemporaryDir>();
        QDir(_dir->path()).mkpath("src/main/java");
        touch(_dir->filePath("src/main/java/Main.java"));
        touch(_dir->filePath("pom.xml"));
        _project = ProjectService().load(_dir->path());
        _provider = new FileProvider;
        _picker = std::make_unique<ScriptedDirectoryPicker>();
        _tree = std::make_unique<FileTree>(_project->getRootNode(), *_provider, _themes, *_picker);
        _provider->setParent(_tree.get());
        _tree->resize(320, 500);
        _tree->show();
    }

    void cleanup()
    {
        _tree.reset();
        _project.reset();
        _dir.reset();
    }

    void clicksExpandFoldersAndSelectFiles()
    {
        const QString root = QFileInfo(_dir->path()).fileName();
        QCOMPARE(labelsOf(*_tree->treeView()), QStringList{root});
        clickRow(root);
        QCOMPARE(labelsOf(*_tree->treeView()), (QStringList{root, "pom.xml", "src.main.java"}));
        clickRow("src.main.java");
        QCOMPARE(labelsOf(*_tree->treeView()), (QStringList{root, "pom.xml", "src.main.java", "Main.java"}));

        QSignalSpy selected(_provider, &FileProvider::changed);
        clickRow("Main.java");
        clickRow("Main.java");
        QCOMPARE(selected.count(), 2);
        QCOMPARE(_provider->selectedEntity(), _dir->filePath("src/main/java/Main.java"));
        clickRow("src.main.java");
        QCOMPARE(selected.count(), 2);
    }

    void linksOpenWhenExpandedAndUnopenableFilesSayWhy()
    {
        QTemporaryDir outside;
        QVERIFY(QDir(outside.path()).mkdir("lib"));
        touch(outside.filePath("lib/util.tig"));
        QVERIFY(QFile::link(outside.filePath("lib"), _dir->filePath("lib")));
        const QByteArray badName = QFile::encodeName(_dir->path()) + "/bad\xff.tig";
        const auto removeBadName = qScopeGuard([&] { ::unlink(badName.constData()); }); // QTemporaryDir can't
        const int fd = ::open(badName.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        _tree->updateProject();

        const QString root = QFileInfo(_dir->path()).fileName();
        clickRow(root);
        QVERIFY(!labelsOf(*_tree->treeView()).contains("util.tig"));
        clickRow("lib");
        QVERIFY(labelsOf(*_tree->treeView()).contains("util.tig"));

        QSignalSpy selected(_provider, &FileProvider::changed);
        clickRow(QStringLiteral("bad\uFFFD.tig"));
        QCOMPARE(selected.count(), 0);
        QVERIFY2(_tree->notice().contains("names that aren't valid UTF-8"), qPrintable(_tree->notice()));
        clickRow("util.tig");
        QCOMPARE(_provider->selectedEntity(), _dir->filePath("lib/util.tig"));
        QVERIFY(_tree->notice().isEmpty());
    }

    void panelWidthComesFromTheTree()
    {
        QCOMPARE(_tree->treeWidth(), tree_rows::panelWidth(_project->getRootNode(), QFontMetricsF(_tree->font())));
        QCOMPARE(_tree->treeView()->width(), _tree->treeWidth());
    }

    void dialogStartsInTheSelectedFilesFolderOrTheRoot()
    {
        AddFilePopup* popup = openPopup(FileType::file);
        QVERIFY(popup);
        QCOMPARE(popup->windowTitle(), QString("Create a file"));
        QCOMPARE(popup->location(), _dir->path());
        QCOMPARE(popup->locationField()->text(), path_utils::getAbsolutePath(_dir->path()));
        QVERIFY(!popup->locationField()->isEnabled());
        popup->reject();

        _provider->selectEntity(_dir->filePath("src/main/java/Main.java"));
        popup = openPopup(FileType::folder);
        QVERIFY(popup);
        QCOMPARE(popup->windowTitle(), QString("Create a folder"));
        QCOMPARE(popup->location(), _dir->filePath("src/main/java"));
        QCOMPARE(popup->size(), QSize(500, 220));
    }

    void okCreatesTheEntryAndReloadsTheTree()
    {
        AddFilePopup* popup = openPopup(FileType::file);
        popup->nameField()->setText("Readme.md");
        QTest::mouseClick(popup->okButton(), Qt::LeftButton);
        QVERIFY(QFileInfo(_dir->filePath("Readme.md")).isFile());
        QTRY_VERIFY(!_tree->findChild<AddFilePopup*>());
        clickRow(QFileInfo(_dir->path()).fileName());
        QVERIFY(labelsOf(*_tree->treeView()).contains("Readme.md"));
    }

    void refusedCreationKeepsTheDialogOpenWithTheReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reasonPart");
        QTest::newRow("empty name") << "" << "Enter a name";
        QTest::newRow("existing file") << "pom.xml" << "already exists";
    }

    void refusedCreationKeepsTheDialogOpenWithTheReason()
    {
        QFETCH(QString, name);
        QFETCH(QString, reasonPart);
        AddFilePopup* popup = openPopup(FileType::file);
        popup->nameField()->setText(name);
        QTest::mouseClick(popup->okButton(), Qt::LeftButton);
        QVERIFY(popup->isVisible());
        QVERIFY2(popup->errorText().contains(reasonPart), qPrintable(popup->errorText()));
        QVERIFY(!QFileInfo::exists("/" + name) || name == "");
    }

    void browseChangesTheLocationOnlyWhenAFolderIsPicked()
    {
        AddFilePopup* popup = openPopup(FileType::folder);
        _picker->answer(std::nullopt);
        QTest::mouseClick(popup->browseButton(), Qt::LeftButton);
        QTRY_COMPARE(_picker->startFolders(), QStringList{_dir->path()});
        QCOMPARE(popup->location(), _dir->path());

        _picker->answer(_dir->filePath("src"));
        QTest::mouseClick(popup->browseButton(), Qt::LeftButton);
        QTRY_COMPARE(popup->location(), _dir->filePath("src"));
        popup->nameField()->setText("test");
        QTest::mouseClick(popup->okButton(), Qt::LeftButton);
        QVERIFY(QFileInfo(_dir->filePath("src/test")).isDir());
    }
};

QTEST_MAIN(FileTreePanelTest)
#include "tst_file_tree_panel.moc"
