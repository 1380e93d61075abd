/*
 * Checks tree_rows without any widget: how a Node tree and a set of expanded folder paths become
 * the visible rows. It covers the order of the rows, the merging of single-folder chains, reading
 * unread folders through a callback only when they are expanded, and the indentation and width
 * figures. Trees are built from TreeShape literals by makeTree, and rows are compared as text made
 * by labelsOf.
 */
#include "components/file_tree/tree_rows.h"
#include "model/node.h"
#include "../core/test_settings.h"

#include <QApplication>
#include <QTest>

#include <cmath>

namespace {

// Builds a tree from "name" (file) and "name/" (folder) shapes, children listed in disk order.
struct TreeShape {
    QString name;
    std::vector<TreeShape> children = {};
};

// A trailing '/' makes a folder and is dropped from its name. Each path is the parent's path, "/"
// and the name, so {"root/", {{"a"}}} gives "/p/root" holding "/p/root/a". Children are added in
// the listed order.
std::unique_ptr<Node> makeTree(const TreeShape& shape, const QString& parentPath = "/p")
{
    const bool folder = shape.name.endsWith('/');
    const QString name = folder ? shape.name.chopped(1) : shape.name;
    auto node = std::make_unique<Node>(parentPath + "/" + name, folder ? NodeType::folder : NodeType::file);
    for (const TreeShape& child : shape.children)
        node->addChild(makeTree(child, node->getPath()));
    return node;
}

QStringList labelsOf(const std::vector<TreeRow>& rows)
{
    QStringList labels;
    for (const TreeRow& row : rows)
        labels << QString(row.level * 2, ' ') + row.label + (row.isFolder ? (row.expanded ? " v" : " >") : "");
    return labels;
}

int textWidth(const QString& text)
{
    // Rounded up so it can be compared with the integer widths tree_rows returns.
    return int(std::ceil(QFontMetricsF(QApplication::font()).horizontalAdvance(text)));
}

} // namespace

class FileTreeTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }

private slots:
    void childrenAreInCodeUnitOrder()
    {
        // Sorting compares UTF-16 code units with files and folders mixed: '.', '9', 'A', 'Z', '_'
        // and 'a' come in that order, so "Alpha" precedes "Zeta" and "_x" precedes "alpha".
        const auto root = makeTree({"root/", {{"beta"}, {"Zeta/"}, {".quillon/"}, {"alpha"}, {"9lives"}, {"_x"}, {"Alpha"}}});
        QCOMPARE(labelsOf(tree_rows::build(*root, {"/p/root"})),
                 (QStringList{"root v", "  .quillon >", "  9lives", "  Alpha", "  Zeta >", "  _x", "  alpha", "  beta"}));
    }

    void singleFolderChainsAreOneRow()
    {
        const auto root = makeTree({"proj/",
                                    {{"src/", {{"main/", {{"java/", {{"Main.java"}, {"Util.java"}}}}}}},
                                     {"pom.xml"},
                                     {"docs/", {{"readme"}}},
                                     {"mixed/", {{"inner/", {{"x"}}}, {"file"}}}}});
        const QSet<QString> expanded{"/p/proj", "/p/proj/src/main/java", "/p/proj/mixed"};
        // src and main each hold one folder, so src, main and java merge into "src.main.java".
        // mixed also holds a file and keeps a row of its own, and docs holds only a file.
        QCOMPARE(labelsOf(tree_rows::build(*root, expanded)),
                 (QStringList{"proj v", "  docs >", "  mixed v", "    file", "    inner >", "  pom.xml",
                              "  src.main.java v", "    Main.java", "    Util.java"}));
        // The compacted row stands for the innermost folder: its path decides the expansion.
        const auto collapsed = tree_rows::build(*root, {"/p/proj", "/p/proj/src"});
        QCOMPARE(collapsed.back().label, QString("src.main.java"));
        QVERIFY(!collapsed.back().expanded);
        QCOMPARE(collapsed.back().node->getPath(), QString("/p/proj/src/main/java"));
    }

    void rootHoldingOneFolderIsCompactedToo()
    {
        const auto root = makeTree({"root/", {{"only/", {{"a"}, {"b"}}}}});
        QCOMPARE(labelsOf(tree_rows::build(*root, {"/p/root/only"})), (QStringList{"root.only v", "  a", "  b"}));
    }

    void foldersLeftUnreadAreReadWhenExpandedAndProblemsShow()
    {
        auto root = makeTree({"root/", {{"lib/"}, {"a.tig"}}});
        Node& lib = *root->getChildren()[0];
        lib.setReadOnDemand();
        auto locked = std::make_unique<Node>("/p/root/locked", NodeType::folder);
        locked->setProblem("couldn't be read: Permission denied");
        root->addChild(std::move(locked));

        const auto contents = makeTree({"lib/", {{"util.tig"}, {"inner/", {{"deep.tig"}}}}}, "/p/root");
        QStringList reads;
        // Records each folder it is asked to read and returns contents as that folder's children.
        const tree_rows::ReadOnDemand read = [&](const Node& unread) -> const Node& {
            reads << unread.getPath();
            return *contents;
        };
        // While lib is collapsed, the callback is never called.
        QCOMPARE(labelsOf(tree_rows::build(*root, {"/p/root"}, read)),
                 (QStringList{"root v", "  a.tig", "  lib >", "  locked >"}));
        QVERIFY(reads.isEmpty());

        const auto rows = tree_rows::build(*root, {"/p/root", "/p/root/lib"}, read);
        QCOMPARE(reads, QStringList{"/p/root/lib"});
        QCOMPARE(labelsOf(rows), (QStringList{"root v", "  a.tig", "  lib v", "    inner >", "    util.tig", "  locked >"}));
        // The row still points at lib itself, though its children come from contents.
        QCOMPARE(rows[2].node, &lib);
        // A folder that could not be read carries its problem text on its row, while other rows
        // carry none.
        QCOMPARE(rows.back().problem, QString("couldn't be read: Permission denied"));
        QVERIFY(rows[1].problem.isEmpty());
    }

    void indentationNests()
    {
        // Indentation for level k is 5·k(k+1)/2, so each level adds 5 more than the step before:
        // 5, 10, 15, 20.
        QCOMPARE(tree_rows::indentOf(0), 0);
        QCOMPARE(tree_rows::indentOf(1), 5);
        QCOMPARE(tree_rows::indentOf(2), 15);
        QCOMPARE(tree_rows::indentOf(3), 30);
        QCOMPARE(tree_rows::indentOf(4), 50);
    }

    void widthFollowsTheChainOfLastChildren()
    {
        const QFontMetricsF metrics(QApplication::font());
        const auto shortNames = makeTree({"root/", {{"a"}, {"b"}}});
        // Only the last child, "b", sets the width here.
        QCOMPARE(tree_rows::calculateFileTreeWidth(*shortNames, 0, metrics), textWidth("b") + 25 + 50);
        // Short names stay at minimumPanelWidth.
        QCOMPARE(tree_rows::panelWidth(*shortNames, metrics), tree_rows::minimumPanelWidth);

        const auto empty = makeTree({"root/"});
        // A folder with no children has width 0.
        QCOMPARE(tree_rows::calculateFileTreeWidth(*empty, 0, metrics), 0);

        const QString longName = "AVeryLongFileNameThatNeedsRoomToBeRead_______________________________.java";
        const auto deep = makeTree({"root/", {{"a"}, {"z/", {{"y/", {{longName}}}}}}});
        // 50 for each of y and z (descent and one child), then 25 for the descent into z and 25 for each child of root.
        const int expected = textWidth(longName) + 50 + 50 + 25 + 25 * 2;
        QCOMPARE(tree_rows::calculateFileTreeWidth(*deep, 0, metrics), expected);
        // The panel is the tree width plus 100, never narrower than 300.
        QCOMPARE(tree_rows::panelWidth(*deep, metrics), std::max(300, expected + 100));
    }

};

QTEST_MAIN(FileTreeTest)
#include "tst_file_tree.moc"
