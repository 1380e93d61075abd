/*
 * Drives the file tree panel the way a user would, against a small Maven-style project that init
 * writes into a fresh temporary folder before each test. Clicks, keys and context-menu actions go
 * to the tree view. Results are read back from its row labels, from the FileProvider's selection
 * and changed signal, from the panel's notice text and from the disk itself. init builds the
 * project, provider and scripted directory picker and shows the tree; cleanup destroys the tree
 * before the project and the folder it shows. Rows are found by their visible label, so a chain of
 * single-child folders is matched as one dotted row such as src.main.java.
 */
#include "scripted_directory_picker.h"

#include "look/theme_switcher.h"
#include "components/file_tree/file_provider.h"
#include "components/file_tree/file_tree.h"
#include "components/file_tree/tree_rows.h"
#include "components/file_tree/tree_view.h"
#include "components/popups/add_file_popup.h"
#include "components/popups/delete_entry_popup.h"
#include "model/disk_tree.h"
#include "model/node.h"
#include "model/path_utils.h"
#include "model/project_service.h"
#include "../core/test_settings.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Creates an empty file at path, truncating any existing one, and reports whether it could be
// opened for writing; setup steps check the result with QVERIFY.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// Labels of the rows the view shows now, top to bottom, so a whole tree state can be compared as
// one list.
QStringList labelsOf(const TreeView& view)
{
    QStringList labels;
    for (const TreeRow& row : view.rows())
        labels << row.label;
    return labels;
}

} // namespace

// Each private slot is a Qt Test function wrapped by init and cleanup, so every test starts from a
// newly loaded project whose tree shows only the root row.
class FileTreePanelTest : public QObject {
    Q_OBJECT

public:
    // Runs before the application object is built, so every test in this class works on isolated
    // settings.
    static void initMain() { test_settings::isolate(); }

private:
    // Recreated in init and reset last in cleanup, so the folder on disk outlives the tree and
    // project built from it.
    std::unique_ptr<QTemporaryDir> _dir;
    std::shared_ptr<Project> _project;
    ThemeSwitcher _themes;
    // After init the provider is reparented to _tree, so it is deleted together with the tree.
    FileProvider* _provider = nullptr;
    // Passed to the tree by reference; tests set its next answer with answer() and read the
    // folders it was opened in from startFolders().
    std::unique_ptr<ScriptedDirectoryPicker> _picker;
    std::unique_ptr<FileTree> _tree;

    // Whether a row with the label was there to click.
    bool clickRow(const QString& label)
    {
        const TreeView& view = *_tree->treeView();
        for (size_t index = 0; index < view.rows().size(); ++index) {
            if (view.rows()[index].label == label) {
                // Clicks 40 pixels in and halfway down the row, because rows are stacked at a
                // fixed rowHeight from the top: were rowHeight 20, the third row (index 2) would
                // be clicked at y = 2*20+10 = 50.
                QTest::mouseClick(_tree->treeView(), Qt::LeftButton, {},
                                  QPoint(40, int(index) * TreeView::rowHeight + TreeView::rowHeight / 2));
                return true;
            }
        }
        return false;
    }

    AddFilePopup* openPopup(FileType type)
    {
        // Clicks the toolbar button for the requested type, then returns the first visible
        // AddFilePopup child, or null if none opened; dialogs that are hidden but not yet
        // destroyed are skipped.
        QTest::mouseClick(type == FileType::file ? _tree->newFileButton() : _tree->newFolderButton(), Qt::LeftButton);
        for (AddFilePopup* popup : _tree->findChildren<AddFilePopup*>()) {
            if (popup->isVisible())
                return popup;
        }
        return nullptr;
    }

    // Position of the first row carrying this label, or -1 when no shown row has it.
    int rowIndex(const QString& label) const
    {
        const auto& rows = _tree->treeView()->rows();
        for (size_t index = 0; index < rows.size(); ++index) {
            if (rows[index].label == label)
                return int(index);
        }
        return -1;
    }

    QString currentLabel() const
    {
        const int index = _tree->treeView()->currentRow();
        // A negative currentRow means no row is current, which gives an empty label.
        return index < 0 ? QString() : _tree->treeView()->rows()[size_t(index)].label;
    }

    // Key presses go straight to the tree view, the widget whose keyboard handling these tests
    // check.
    void press(Qt::Key key) { QTest::keyClick(_tree->treeView(), key); }

    DeleteEntryPopup* deletePopup() const
    {
        // Returns the visible delete confirmation among the tree's children, or null, so a dialog
        // that was cancelled and hidden is not picked up again.
        for (DeleteEntryPopup* popup : _tree->findChildren<DeleteEntryPopup*>()) {
            if (popup->isVisible())
                return popup;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        // Inside the private home folder, so deleted entries go to a trash on the same disk.
        _dir = std::make_unique<QTemporaryDir>(QDir::homePath() + "/project-XXXXXX");
        // One single-child chain, src/main/java, beside one file at the root; the expected row
        // lists in the tests below are built from this layout.
        QDir(_dir->path()).mkpath("src/main/java");
        QVERIFY(touch(_dir->filePath("src/main/java/Main.java")));
        QVERIFY(touch(_dir->filePath("pom.xml")));
        // The project is loaded only after the files exist, so the first tree already contains
        // them.
        _project = ProjectService().load(_dir->path());
        _provider = new FileProvider;
        _picker = std::make_unique<ScriptedDirectoryPicker>();
        // FileTree takes the provider, theme switcher and picker by reference, so all three must
        // outlive it: the switcher and picker are members, and the provider becomes the tree's
        // child on the next line.
        _tree = std::make_unique<FileTree>(_project->getRootNode(), *_provider, _themes, *_picker);
        _provider->setParent(_tree.get());
        // A fixed size and show() give the view real geometry, which the pixel positions in
        // clickRow depend on.
        _tree->resize(320, 500);
        _tree->show();
    }

    void cleanup()
    {
        // The tree goes first because it was built from the project's root node and owns the
        // provider; then the project, then the folder on disk.
        _tree.reset();
        _project.reset();
        _dir.reset();
    }

    void clicksExpandFoldersAndSelectFiles()
    {
        // The root row is labelled with the temporary folder's own name, for example
        // project-a1B2c3 for …/project-a1B2c3.
        const QString root = QFileInfo(_dir->path()).fileName();
        QCOMPARE(labelsOf(*_tree->treeView()), QStringList{root});
        QVERIFY(clickRow(root));
        // Expanding the root shows its file and the collapsed chain, in the order this list fixes.
        QCOMPARE(labelsOf(*_tree->treeView()), (QStringList{root, "pom.xml", "src.main.java"}));
        QVERIFY(clickRow("src.main.java"));
        QCOMPARE(labelsOf(*_tree->treeView()), (QStringList{root, "pom.xml", "src.main.java", "Main.java"}));

        // The spy is created after the folder clicks, so it counts only selections of Main.java.
        QSignalSpy selected(_provider, &FileProvider::changed);
        QVERIFY(clickRow("Main.java"));
        // Clicking the already selected file again still emits changed, hence two signals for two
        // clicks.
        QVERIFY(clickRow("Main.java"));
        QCOMPARE(selected.count(), 2);
        QCOMPARE(_provider->selectedEntity(), _dir->filePath("src/main/java/Main.java"));
        // Clicking a folder opens or closes it but selects nothing, so the count stays at two.
        QVERIFY(clickRow("src.main.java"));
        QCOMPARE(selected.count(), 2);
    }

    void linksOpenWhenExpandedAndUnopenableFilesSayWhy()
    {
        // A folder outside the project, reached through a symbolic link named lib inside it.
        QTemporaryDir outside;
        QVERIFY(QDir(outside.path()).mkdir("lib"));
        touch(outside.filePath("lib/util.tig"));
        QVERIFY(QFile::link(outside.filePath("lib"), _dir->filePath("lib")));
        // The name holds a byte that is not valid UTF-8, so it is built as raw bytes and created
        // with POSIX open rather than through a QString path.
        const QByteArray badName = QFile::encodeName(_dir->path()) + "/bad\xff.tig";
        const auto removeBadName = qScopeGuard([&] { ::unlink(badName.constData()); }); // QTemporaryDir can't
        const int fd = ::open(badName.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        // The link and the odd file were added after init loaded the project, so the tree is told
        // to read the disk again.
        _tree->reread();

        const QString root = QFileInfo(_dir->path()).fileName();
        QVERIFY(clickRow(root));
        QTRY_VERIFY(labelsOf(*_tree->treeView()).contains("lib"));
        // The byte that can't be decoded is shown as U+FFFD in the row label.
        QTRY_VERIFY(labelsOf(*_tree->treeView()).contains(QStringLiteral("bad\uFFFD.tig")));
        // The linked folder starts closed; its contents show only once it is expanded.
        QVERIFY(!labelsOf(*_tree->treeView()).contains("util.tig"));
        QVERIFY(clickRow("lib"));
        QVERIFY(labelsOf(*_tree->treeView()).contains("util.tig"));

        QSignalSpy selected(_provider, &FileProvider::changed);
        // Clicking the undecodable file selects nothing and leaves an explanation in the panel's
        // notice instead.
        QVERIFY(clickRow(QStringLiteral("bad\uFFFD.tig")));
        QCOMPARE(selected.count(), 0);
        QVERIFY2(_tree->notice().contains("names that aren't valid UTF-8"), qPrintable(_tree->notice()));
        QVERIFY(clickRow("util.tig"));
        // The selected path runs through the link inside the project, not through the link's
        // target.
        QCOMPARE(_provider->selectedEntity(), _dir->filePath("lib/util.tig"));
        // Selecting an openable file clears the earlier notice.
        QVERIFY(_tree->notice().isEmpty());
    }

    void panelWidthComesFromTheTree()
    {
        // The panel width is whatever tree_rows::panelWidth computes for the whole node tree with
        // the panel's font, and the view is sized to exactly that width.
        QCOMPARE(_tree->treeWidth(), tree_rows::panelWidth(_project->getRootNode(), QFontMetricsF(_tree->font())));
        QCOMPARE(_tree->treeView()->width(), _tree->treeWidth());
    }

    void dialogStartsInTheSelectedFilesFolderOrTheRoot()
    {
        // With nothing selected, the dialog starts at the project root.
        AddFilePopup* popup = openPopup(FileType::file);
        QVERIFY(popup);
        QCOMPARE(popup->windowTitle(), QString("Create a file"));
        QCOMPARE(popup->location(), _dir->path());
        // The field shows the location through path_utils::getAbsolutePath and is disabled, so
        // typing can't change it.
        QCOMPARE(popup->locationField()->text(), path_utils::getAbsolutePath(_dir->path()));
        QVERIFY(!popup->locationField()->isEnabled());
        // Rejected so that the next openPopup finds only the new dialog visible.
        popup->reject();

        // Selecting a file makes new entries default to that file's folder.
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
        // OK creates the file at once: it exists right after the click, while the dialog going
        // away is waited for.
        QTest::mouseClick(popup->okButton(), Qt::LeftButton);
        QVERIFY(QFileInfo(_dir->filePath("Readme.md")).isFile());
        QTRY_VERIFY(!_tree->findChild<AddFilePopup*>());
        // The root is still closed here; opening it shows the new file.
        QVERIFY(clickRow(QFileInfo(_dir->path()).fileName()));
        QTRY_VERIFY(labelsOf(*_tree->treeView()).contains("Readme.md"));
    }

    void refusedCreationKeepsTheDialogOpenWithTheReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reasonPart");
        // Each row pairs a name with a fragment the refusal text must contain: an empty name, and
        // one that clashes with the existing pom.xml at the root.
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
        // A refused name leaves the dialog open so it can be corrected.
        QVERIFY(popup->isVisible());
        QVERIFY2(popup->errorText().contains(reasonPart), qPrintable(popup->errorText()));
        // Checks that nothing with the typed name was made at the file system root; the empty name
        // is excused because "/" itself always exists.
        QVERIFY(!QFileInfo::exists("/" + name) || name == "");
    }

    void browseChangesTheLocationOnlyWhenAFolderIsPicked()
    {
        AddFilePopup* popup = openPopup(FileType::folder);
        // A cancelled pick (nullopt) must leave the location as it was.
        _picker->answer(std::nullopt);
        QTest::mouseClick(popup->browseButton(), Qt::LeftButton);
        // The picker was opened once, starting in the dialog's current location, the project root.
        QTRY_COMPARE(_picker->startFolders(), QStringList{_dir->path()});
        QCOMPARE(popup->location(), _dir->path());

        // Picking src moves the location, and OK then creates the folder there rather than at the
        // root.
        _picker->answer(_dir->filePath("src"));
        QTest::mouseClick(popup->browseButton(), Qt::LeftButton);
        QTRY_COMPARE(popup->location(), _dir->filePath("src"));
        popup->nameField()->setText("test");
        QTest::mouseClick(popup->okButton(), Qt::LeftButton);
        QVERIFY(QFileInfo(_dir->filePath("src/test")).isDir());
    }

    // Another program (a build, a checkout) changes what is shown; the rows follow, and what the
    // user opened and selected stays so.
    void followsTheDiskKeepingExpansionAndSelection()
    {
        const QString root = QFileInfo(_dir->path()).fileName();
        QVERIFY(clickRow(root));
        QVERIFY(clickRow("src.main.java"));
        QVERIFY(clickRow("Main.java"));
        // Kept to compare after the disk changes below.
        const QString selected = _provider->selectedEntity();

        // No reread is called: the tree picks these changes up by watching the disk, hence waits
        // of up to five seconds.
        touch(_dir->filePath("src/main/java/Util.java"));
        QTRY_VERIFY_WITH_TIMEOUT(labelsOf(*_tree->treeView()).contains("Util.java"), 5000);
        QVERIFY(QDir(_dir->path()).mkpath("target/classes"));
        QTRY_VERIFY_WITH_TIMEOUT(labelsOf(*_tree->treeView()).contains("target.classes"), 5000);
        QVERIFY(QFile::rename(_dir->filePath("pom.xml"), _dir->filePath("build.xml")));
        // pom.xml is now build.xml, and target/classes is a new single-child chain shown as one
        // row.
        QTRY_COMPARE_WITH_TIMEOUT(labelsOf(*_tree->treeView()),
                                  (QStringList{root, "build.xml", "src.main.java", "Main.java", "Util.java",
                                               "target.classes"}),
                                  5000);
        QVERIFY(QFile::remove(_dir->filePath("src/main/java/Util.java")));
        QTRY_VERIFY_WITH_TIMEOUT(!labelsOf(*_tree->treeView()).contains("Util.java"), 5000);

        // The view's current row still points at the file selected before all these changes.
        QCOMPARE(_tree->treeView()->currentPath(), selected);

        // A folder that gains a second entry ends the chain it was part of.
        QVERIFY(QDir(_dir->path()).mkpath("src/test"));
        QTRY_VERIFY_WITH_TIMEOUT(labelsOf(*_tree->treeView()).contains("src"), 5000);
        QVERIFY(clickRow("src"));
        // src now has two children and is a row of its own; opening it shows main.java still open
        // with Main.java under it, so the expansion survived the chain being split.
        QCOMPARE(labelsOf(*_tree->treeView()).mid(2, 4), (QStringList{"src", "main.java", "Main.java", "test"}));

        QCOMPARE(_provider->selectedEntity(), selected);
        // The folder holding the selected file is still among those the disk tree watches.
        QVERIFY(_tree->diskTree().watchedFolders().contains(_dir->filePath("src/main/java")));
    }

    void keyboardMovesOpensAndCloses()
    {
        const QString root = QFileInfo(_dir->path()).fileName();
        // With focus on the view, the first Down moves from no current row onto the root.
        _tree->treeView()->setFocus();
        press(Qt::Key_Down);
        QCOMPARE(currentLabel(), root);
        // Right on a closed folder opens it and keeps the current row; a second Right on an open
        // folder moves to its first child.
        press(Qt::Key_Right);
        QCOMPARE(labelsOf(*_tree->treeView()), (QStringList{root, "pom.xml", "src.main.java"}));
        press(Qt::Key_Right);
        QCOMPARE(currentLabel(), QString("pom.xml"));
        press(Qt::Key_Down);
        // Down reaches src.main.java, and Return on a folder opens it, adding Main.java as the
        // last row.
        press(Qt::Key_Return);
        QCOMPARE(labelsOf(*_tree->treeView()).last(), QString("Main.java"));
        press(Qt::Key_Down);
        QCOMPARE(currentLabel(), QString("Main.java"));
        press(Qt::Key_Down); // past the last row: stays
        QCOMPARE(currentLabel(), QString("Main.java"));

        QSignalSpy selected(_provider, &FileProvider::changed);
        // Enter on a file selects it, emitting changed exactly once.
        press(Qt::Key_Enter);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(_provider->selectedEntity(), _dir->filePath("src/main/java/Main.java"));

        press(Qt::Key_Left); // a file steps out to its folder
        QCOMPARE(currentLabel(), QString("src.main.java"));
        press(Qt::Key_Left); // an open folder closes
        QVERIFY(!labelsOf(*_tree->treeView()).contains("Main.java"));
        // Left on a closed folder steps to its parent, here the root; Left on the open root then
        // closes it.
        press(Qt::Key_Left);
        QCOMPARE(currentLabel(), root);
        press(Qt::Key_Left);
        QCOMPARE(labelsOf(*_tree->treeView()), QStringList{root});
    }

    void renameInPlaceRefusesClashes()
    {
        const QString root = QFileInfo(_dir->path()).fileName();
        QVERIFY(clickRow(root));
        QVERIFY(clickRow("pom.xml"));
        // F2 opens an inline editor on the current row with the name up to its extension
        // preselected.
        press(Qt::Key_F2);
        QLineEdit* editor = _tree->treeView()->renameEditor();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QString("pom.xml"));
        QCOMPARE(editor->selectedText(), QString("pom"));

        editor->setText("src");
        // Renaming onto an existing sibling (src) is refused with a notice, and the file on disk
        // keeps its name.
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY2(_tree->notice().contains("already exists"), qPrintable(_tree->notice()));
        QCOMPARE(_tree->treeView()->renameEditor(), editor); // still open to correct the name
        QVERIFY(QFileInfo(_dir->filePath("pom.xml")).isFile());

        editor->setText("build.xml");
        // An allowed name closes the editor, clears the notice and renames on disk; the row
        // follows, with the renamed entry still current.
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!_tree->treeView()->renameEditor());
        QVERIFY(_tree->notice().isEmpty());
        QVERIFY(QFileInfo(_dir->filePath("build.xml")).isFile());
        QTRY_VERIFY(labelsOf(*_tree->treeView()).contains("build.xml"));
        QCOMPARE(currentLabel(), QString("build.xml"));

        press(Qt::Key_F2);
        // Escape drops the edit without touching the file.
        QTest::keyClick(_tree->treeView()->renameEditor(), Qt::Key_Escape);
        QVERIFY(!_tree->treeView()->renameEditor());
        QVERIFY(QFileInfo(_dir->filePath("build.xml")).isFile());
    }

    void deleteAsksNamingTheEntryThenTrashesIt()
    {
        const QString root = QFileInfo(_dir->path()).fileName();
        QVERIFY(clickRow(root));
        // With src.main.java current, Delete acts on the deepest folder of the chain, java.
        QVERIFY(clickRow("src.main.java"));
        QSignalSpy deleted(_tree.get(), &FileTree::entryDeleted);

        press(Qt::Key_Delete);
        DeleteEntryPopup* popup = deletePopup();
        QVERIFY(popup);
        QStringList texts;
        for (const QLabel* label : popup->findChildren<QLabel*>())
            texts << label->text();
        // The confirmation names the entry in curly quotes and shows its full path.
        QVERIFY2(texts.join(u'\n').contains("“java”") && texts.join(u'\n').contains(_dir->filePath("src/main/java")),
                 qPrintable(texts.join(u'\n')));
        // Cancel deletes nothing and emits no entryDeleted.
        QTest::mouseClick(popup->cancelButton(), Qt::LeftButton);
        QVERIFY(QFileInfo(_dir->filePath("src/main/java/Main.java")).isFile());
        QCOMPARE(deleted.count(), 0);

        press(Qt::Key_Delete);
        QTest::mouseClick(deletePopup()->deleteButton(), Qt::LeftButton);
        // Confirming removes the folder and emits entryDeleted once with its path; the chain row
        // then ends at src.main.
        QVERIFY(!QFileInfo::exists(_dir->filePath("src/main/java")));
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted.first().at(0).toString(), _dir->filePath("src/main/java"));
        QTRY_COMPARE(labelsOf(*_tree->treeView()), (QStringList{root, "pom.xml", "src.main"}));
    }

    void menuActsOnItsEntry()
    {
        const QString root = QFileInfo(_dir->path()).fileName();
        QVERIFY(clickRow(root));
        const QString file = _dir->filePath("pom.xml");
        // The menu is built for a path rather than a row and handed to the caller, which owns it
        // here through unique_ptr.
        std::unique_ptr<QMenu> menu(_tree->entryMenu(file));
        QStringList texts;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator())
                texts << action->text();
        }
        // Separators are skipped so only the action texts are compared, in menu order.
        QCOMPARE(texts, (QStringList{"New file…", "New folder…", "Rename", "Delete", "Copy path",
                                     "Open containing folder"}));
        // Finds an action by its exact text, or null; the texts looked up are ones just checked to
        // be present.
        const auto action = [&](const QString& text) {
            for (QAction* candidate : menu->actions()) {
                if (candidate->text() == text)
                    return candidate;
            }
            return static_cast<QAction*>(nullptr);
        };
        // Copy path puts the absolute path on the system clipboard.
        action("Copy path")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), file);
        // Rename from the menu opens the same inline editor as F2, on the menu's entry.
        action("Rename")->trigger();
        QVERIFY(_tree->treeView()->renameEditor());
        QCOMPARE(_tree->treeView()->renameEditor()->text(), QString("pom.xml"));

        // New entries from a folder's menu go into that folder.
        std::unique_ptr<QMenu> folderMenu(_tree->entryMenu(_dir->filePath("src/main/java")));
        // The first action is New file…, per the order checked above.
        folderMenu->actions().first()->trigger();
        AddFilePopup* popup = _tree->findChild<AddFilePopup*>();
        QVERIFY(popup);
        QCOMPARE(popup->location(), _dir->filePath("src/main/java"));

        // The project folder itself is neither renamed nor deleted from inside.
        std::unique_ptr<QMenu> rootMenu(_tree->entryMenu(_dir->path()));
        for (QAction* candidate : rootMenu->actions()) {
            if (candidate->text() == "Rename" || candidate->text() == "Delete")
                QVERIFY(!candidate->isEnabled());
        }
    }
};

// Expands to main(), which runs initMain, builds the application object and runs every private
// slot in declaration order.
QTEST_MAIN(FileTreePanelTest)
#include "tst_file_tree_panel.moc"
