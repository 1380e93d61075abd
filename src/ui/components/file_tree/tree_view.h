#pragma once

#include "tree_rows.h"

#include <QWidget>

#include <map>
#include <memory>

class Node;
class ThemeSwitcher;

// The rows of the project tree. A click on a folder row opens or closes it; a click on a file row
// reports the file, or why it can't be opened. Expansion is kept by path, so folders the user
// opened stay open when the tree is reloaded from disk. Folders the load left unread (links) are
// read here when first opened, and again after a reload.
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

    QSize sizeHint() const override;

signals:
    void fileSelected(const QString& path);
    // A file row was clicked that can't be opened; the message says which and why.
    void fileRefused(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void _rebuildRows();
    const Node& _readOnDemand(const Node& unread);

    ThemeSwitcher& _themeSwitcher;
    const Node* _root = nullptr;
    QSet<QString> _expandedPaths;
    std::map<QString, std::unique_ptr<Node>> _readFolders;
    QString _selectedPath;
    std::vector<TreeRow> _rows;
    int _hoveredRow = -1;
};
