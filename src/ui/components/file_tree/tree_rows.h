#pragma once

#include <QFontMetricsF>
#include <QSet>
#include <QString>

#include <vector>

class Node;

// One visible row of the file tree. A folder row may stand for a chain of folders that each hold
// nothing but the next one (label "src.main.java"); `node` is then the innermost folder of the chain,
// whose children and expansion the row shows.
struct TreeRow {
    const Node* node;
    QString label;
    int level;
    bool isFolder;
    bool expanded;
};

namespace tree_rows {

// The node's children by name in exact code-unit order (capitals before small letters, ".x" before
// digits), files and folders mixed.
std::vector<const Node*> sortedChildren(const Node& node);

// The rows shown for the root with the given folders (by path) expanded, top to bottom.
std::vector<TreeRow> build(const Node& root, const QSet<QString>& expandedPaths);

// Left offset of a row's content: each level's block nests inside its parent's, 5 more per level.
int indentOf(int level);

// The width the tree panel lays the tree out at. Only the chain of alphabetically last children is
// measured, 25 per child on the way down; folder names themselves are never measured.
int calculateFileTreeWidth(const Node& node, double level, const QFontMetricsF& metrics);

// The panel never gets narrower than this.
constexpr int minimumPanelWidth = 300;
int panelWidth(const Node& root, const QFontMetricsF& metrics);

} // namespace tree_rows
