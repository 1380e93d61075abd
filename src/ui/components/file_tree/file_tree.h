#pragma once

#include "model/node_type.h"

#include <QWidget>

class DirectoryPicker;
class DiskTree;
class FileProvider;
class Node;
class QLabel;
class QMenu;
class QScrollArea;
class QToolButton;
class ThemeSwitcher;
class TreeView;

// The left panel of the workspace: the project's tree, scrolling both ways, and two buttons that
// create a file or a folder. A click on a file selects it in the page's FileProvider. The tree
// follows the disk; each entry's menu creates, renames, deletes (to the trash, after asking),
// copies its path or shows it in the desktop's file manager.
class FileTree : public QWidget {
    Q_OBJECT
public:
    FileTree(const Node& rootNode, FileProvider& fileProvider, ThemeSwitcher& themeSwitcher,
             DirectoryPicker& directoryPicker, QWidget* parent = nullptr);
    ~FileTree() override;

    TreeView* treeView() const { return _treeView; }
    QToolButton* newFileButton() const { return _newFileButton; }
    QToolButton* newFolderButton() const { return _newFolderButton; }
    // The width the tree is laid out at, from the tree the panel was made with.
    int treeWidth() const { return _treeWidth; }
    // What the panel last told the user under the tree: why a reload failed or why a file can't
    // be opened. Empty after a successful reload or selection.
    QString notice() const;

    DiskTree& diskTree() const { return *_diskTree; }

    // Reads the tree again now rather than when the disk reports the change.
    void reread();
    // Creates in the folder of the selected file, or in the project folder.
    void openAddFilePopup(FileType type);
    void openAddFilePopup(FileType type, const QString& location);
    // The menu of the entry at path, filled but not shown; the caller owns it.
    QMenu* entryMenu(const QString& path);
    void renameEntry(const QString& path, const QString& newName);
    // Asks, then moves the entry to the trash.
    void requestDelete(const QString& path);
    void deleteEntry(const QString& path);

signals:
    // The entry, and all it held, was moved to the trash by the user.
    void entryDeleted(const QString& path);
    void entryRenamed(const QString& oldPath, const QString& newPath);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _applyTheme();
    void _placeButtons();
    void _showNotice(const QString& text);
    void _showTree();
    bool _isFolder(const QString& path) const;

    FileProvider& _fileProvider;
    ThemeSwitcher& _themeSwitcher;
    DirectoryPicker& _directoryPicker;
    QString _rootPath;
    DiskTree* _diskTree;
    int _treeWidth;
    QScrollArea* _scrollArea;
    TreeView* _treeView;
    QToolButton* _newFileButton;
    QToolButton* _newFolderButton;
    QLabel* _notice;
};
