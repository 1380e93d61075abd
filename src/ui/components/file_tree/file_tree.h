#pragma once

#include "model/node_type.h"

#include <QWidget>

#include <memory>

class DirectoryPicker;
class FileProvider;
class Node;
class Project;
class QLabel;
class QScrollArea;
class QToolButton;
class ThemeSwitcher;
class TreeView;

// The left panel of the workspace: the project's tree, scrolling both ways, and two buttons that
// create a file or a folder. A click on a file selects it in the page's FileProvider; after a
// creation the tree is read again from disk.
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

    void updateProject();
    void openAddFilePopup(FileType type);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _applyTheme();
    void _placeButtons();
    void _showNotice(const QString& text);

    FileProvider& _fileProvider;
    ThemeSwitcher& _themeSwitcher;
    DirectoryPicker& _directoryPicker;
    QString _rootPath;
    std::shared_ptr<Project> _reloaded;
    int _treeWidth;
    QScrollArea* _scrollArea;
    TreeView* _treeView;
    QToolButton* _newFileButton;
    QToolButton* _newFolderButton;
    QLabel* _notice;
};
