#pragma once

#include "tree_rows.h"

#include <QWidget>

#include <map>
#include <memory>

class Node;
class QLineEdit;
class ThemeSwitcher;

// The rows of the project tree. A click on a folder row opens or closes it; a click on a file row
// reports the file, or why it can't be opened. Expansion and the keyboard's current row are kept
// by path, so they survive the tree being read again from disk. Folders the load left unread
// (links) are read here when first opened, and again after a reload.
//
// The keyboard: Up and Down move, Right opens a folder or steps into it, Left closes it or steps
// out to its parent, Enter opens, F2 renames in place, Delete deletes, the menu key opens the
// entry's menu. Renaming and deleting are only asked for; the panel does them.
class TreeView : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 26;
    static constexpr int arrowSize = 20;

    TreeView(ThemeSwitcher& themeSwitcher, QWidget* parent = nullptr);
    ~TreeView() override;

    void setRoot(const Node* root);
    void setSelectedPath(const QString& path);
    void toggleExpansion(const Node& node);
    const std::vector<TreeRow>& rows() const { return _rows; }
    // The row under a point of this widget, or -1.
    int rowAt(const QPoint& point) const;
    // The row the keyboard acts on, or -1.
    int currentRow() const;
    void setCurrentPath(const QString& path);
    const QString& currentPath() const { return _currentPath; }

    // Shows a line editor over the entry's row, holding its name. Enter asks for the rename and
    // leaves the editor open until endRename(), so a refused name can be corrected; Escape or
    // leaving the editor drops it.
    void startRename(const QString& path);
    void endRename();
    // The open rename editor, or null.
    QLineEdit* renameEditor() const { return _renameEditor; }

    QSize sizeHint() const override;

signals:
    void fileSelected(const QString& path);
    // A file row was clicked that can't be opened; the message says which and why.
    void fileRefused(const QString& message);
    void menuRequested(const QString& path, const QPoint& globalPosition);
    void renameRequested(const QString& path, const QString& newName);
    void deleteRequested(const QString& path);
    // The rows were laid out again (opened, closed, or a new tree).
    void rowsChanged();
    // The current row moved; its area in this widget, to be scrolled into view.
    void currentRowMoved(const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _rebuildRows();
    const Node& _readOnDemand(const Node& unread);
    void _moveCurrentTo(int index);
    void _open(const TreeRow& row);
    void _stepLeft(int index);
    void _stepRight(int index);
    int _parentRowOf(int index) const;
    QRect _rowArea(int index) const;
    int _textLeft(int index) const;

    ThemeSwitcher& _themeSwitcher;
    const Node* _root = nullptr;
    QSet<QString> _expandedPaths;
    std::map<QString, std::unique_ptr<Node>> _readFolders;
    QString _selectedPath;
    QString _currentPath;
    QLineEdit* _renameEditor = nullptr;
    QString _renamedPath;
    std::vector<TreeRow> _rows;
    int _hoveredRow = -1;
};
