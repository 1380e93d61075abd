#pragma once

#include <QFontMetricsF>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

class Node;

// One visible row of the file tree. A folder row may stand for a chain of folders that each hold
// nothing but the next one (label "src.main.java"); `node` is then the innermost folder of the chain,
// whose children and expansion the row shows.
struct TreeRow {
    const Node* node;
    const Node* chainTop; // the outermost folder of the row's chain; node itself for other rows
    QString label;
    int level;
    bool isFolder;
    bool expanded;
    QString problem; // Node::getProblem of what the row shows, empty when nothing went wrong
};

namespace tree_rows {

// The node's children by name in exact code-unit order (capitals before small letters, ".x" before
// digits), files and folders mixed.
std::vector<const Node*> sortedChildren(const Node& node);

// The contents of a folder the load left unread (Node::isReadOnDemand), read when first asked for.
using ReadOnDemand = std::function<const Node&(const Node& unread)>;

// The rows shown for the root with the given folders (by path) expanded, top to bottom. A folder
// left unread is read only once it is expanded, and never starts a chain row, since that would
// need its contents while it is closed.
std::vector<TreeRow> build(const Node& root, const QSet<QString>& expandedPaths,
                           const ReadOnDemand& readOnDemand = {});

// The folders whose contents the rows depend on: every folder of every folder row's chain, open or
// closed, since a closed folder that gains a second entry ends the chain it belongs to.
QStringList shownFolders(const std::vector<TreeRow>& rows);

// Left offset of a row's content: each level's block nests inside its parent's, 5 more per level.
int indentOf(int level);

// The width the tree panel lays the tree out at. Only the chain of alphabetically last children is
// measured, 25 per child on the way down; folder names themselves are never measured.
int calculateFileTreeWidth(const Node& node, double level, const QFontMetricsF& metrics);

// The panel never gets narrower than this.
constexpr int minimumPanelWidth = 300;
int panelWidth(const Node& root, const QFontMetricsF& metrics);

} // namespace tree_rows
