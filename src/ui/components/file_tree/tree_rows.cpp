/*
 * Turns a Node tree into the flat list of rows the tree view paints, and measures the width the
 * panel lays that tree out at. build starts appendRows at the root. appendRows walks each folder's
 * children in sortedChildren order and goes into a folder only when its path is in the expanded
 * set. A folder whose only child is a folder is folded with that child into one dotted chain row.
 * shownFolders then lists every folder whose contents those rows depend on.
 */
#include "tree_rows.h"

#include "model/node.h"

#include <algorithm>
#include <cmath>

namespace tree_rows {

namespace {

// A null chainTop means this node starts a new row, and chainLabel holds the dotted names gathered
// so far. For example, src holding only main, main holding only java, and java holding two files:
// src passes "src" on, main passes "src.main", and java, having two children, becomes one row
// labelled "src.main.java" with chainTop src and node java.
void appendRows(const Node& node, const Node* chainTop, const QString& chainLabel, int level,
                const QSet<QString>& expandedPaths, const ReadOnDemand& readOnDemand, std::vector<TreeRow>& rows)
{
    if (!chainTop)
        chainTop = &node;
    if (!node.isFolder()) {
        rows.push_back(TreeRow{&node, &node, node.getName(), level, false, false, node.getProblem()});
        return;
    }
    const QString label = chainLabel.isEmpty() ? node.getName() : chainLabel + u'.' + node.getName();
    const bool expanded = expandedPaths.contains(node.getPath());
    // An unread folder always gets its own row and ends any chain. While it is closed its problem
    // is empty, because nothing has been read to report one.
    if (node.isReadOnDemand()) {
        const Node* contents = expanded && readOnDemand ? &readOnDemand(node) : nullptr;
        rows.push_back(TreeRow{&node, chainTop, label, level, true, expanded,
                               contents ? contents->getProblem() : QString()});
        if (contents) {
            for (const Node* child : sortedChildren(*contents))
                appendRows(*child, nullptr, QString(), level + 1, expandedPaths, readOnDemand, rows);
        }
        return;
    }
    const std::vector<const Node*> children = sortedChildren(node);
    // The single folder child goes on at the same level. Expansion is then checked on the
    // innermost folder, the one the chain row stands for.
    if (children.size() == 1 && children.front()->isFolder()) {
        appendRows(*children.front(), chainTop, label, level, expandedPaths, readOnDemand, rows);
        return;
    }
    rows.push_back(TreeRow{&node, chainTop, label, level, true, expanded, node.getProblem()});
    if (!expanded)
        return;
    for (const Node* child : children)
        appendRows(*child, nullptr, QString(), level + 1, expandedPaths, readOnDemand, rows);
}

} // namespace

std::vector<const Node*> sortedChildren(const Node& node)
{
    std::vector<const Node*> children;
    children.reserve(node.getChildren().size());
    for (const auto& child : node.getChildren())
        children.push_back(child.get());
    std::stable_sort(children.begin(), children.end(), [](const Node* left, const Node* right) {
        return QString::compare(left->getName(), right->getName(), Qt::CaseSensitive) < 0;
    });
    return children;
}

std::vector<TreeRow> build(const Node& root, const QSet<QString>& expandedPaths, const ReadOnDemand& readOnDemand)
{
    std::vector<TreeRow> rows;
    appendRows(root, nullptr, QString(), 0, expandedPaths, readOnDemand, rows);
    return rows;
}

QStringList shownFolders(const std::vector<TreeRow>& rows)
{
    QStringList folders;
    for (const TreeRow& row : rows) {
        if (!row.isFolder)
            continue;
        // Every folder of a chain holds exactly the next one.
        for (const Node* folder = row.chainTop; folder; folder = folder == row.node ? nullptr : folder->getChildren().front().get())
            folders.append(folder->getPath());
    }
    return folders;
}

int indentOf(int level)
{
    // The indent grows by 5 more with each level. Level 1 gives 5, level 2 gives 15, and level 3
    // gives 5*3*4/2 = 30.
    return 5 * level * (level + 1) / 2;
}

int calculateFileTreeWidth(const Node& node, double level, const QFontMetricsF& metrics)
{
    if (!node.isFolder())
        return int(std::ceil(metrics.horizontalAdvance(node.getName())));
    const std::vector<const Node*> children = sortedChildren(node);
    // Only the alphabetically last child is measured, and the count of children adds 25 each.
    const int lastChainWidth = children.empty() ? 0 : calculateFileTreeWidth(*children.back(), level + 1, metrics) + 25;
    return lastChainWidth + 25 * int(children.size());
}

int panelWidth(const Node& root, const QFontMetricsF& metrics)
{
    // For example, a tree measuring 150 gives 150 + 100 = 250, so the panel is 300 wide.
    return std::max(minimumPanelWidth, calculateFileTreeWidth(root, 0, metrics) + 100);
}

} // namespace tree_rows
