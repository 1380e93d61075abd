/*
 * Implements "quillon-cli tree DIR [--summary]". It loads the project, warns on standard error
 * about every node that has a problem, then prints either the aspect name and an indented tree, or
 * folder and file counts with the load time. The exit code is 1 only when the root itself has a
 * problem or the load throws.
 */
#include "cli_command.h"
#include "cli_output.h"
#include "error.h"
#include "model/project_service.h"

#include <QElapsedTimer>

namespace {

// Filled by count: folders and files found below a root.
struct Counts {
    qint64 folders = 0;
    qint64 files = 0;
};

// Counts descendants only, not the folder passed in. A root holding lib/ (which holds a.tig) and
// main.tig gives folders 1, files 2.
void count(const Node& folder, Counts& counts)
{
    for (const auto& child : folder.getChildren()) {
        if (child->isFolder()) {
            ++counts.folders;
            count(*child, counts);
        } else {
            ++counts.files;
        }
    }
}

void appendTree(const Node& node, int depth, QString& text)
{
    // Two spaces per level, so lib at depth 1 prints as "  lib/", followed by any problem in
    // parentheses.
    text += QString(depth * 2, u' ') + node.getName();
    if (node.isFolder())
        text += u'/';
    if (node.hasProblem())
        text += QStringLiteral("  (%1)").arg(node.getProblem());
    text += u'\n';
    for (const auto& child : node.getChildren())
        appendTree(*child, depth + 1, text);
}

// A tree with holes is still printed, but never passes for a whole one.
void warnAboutProblems(const Node& node)
{
    if (node.hasProblem())
        cli_output::printError(QStringLiteral("warning: %1 %2").arg(node.getPath(), node.getProblem()));
    for (const auto& child : node.getChildren())
        warnAboutProblems(*child);
}

int runTree(const QStringList& arguments)
{
    QStringList folders = arguments;
    // --summary may appear anywhere and more than once; every copy is removed, leaving exactly one
    // folder.
    const bool summary = folders.removeAll(QStringLiteral("--summary")) > 0;
    if (folders.size() != 1) {
        cli_output::printError(QStringLiteral("usage: quillon-cli tree DIR [--summary]"));
        return exitUsage;
    }
    const QString root = cli_output::existingFolder(folders.first());
    if (root.isEmpty())
        return exitFailure;

    try {
        QElapsedTimer timer;
        timer.start();
        const auto project = ProjectService().load(root);
        // The elapsed time covers only the load, not the printing.
        const qint64 elapsed = timer.elapsed();
        const Node& rootNode = project->getRootNode();
        warnAboutProblems(rootNode);
        // Nothing at all could be read: there is no tree to speak of.
        const int exitCode = rootNode.hasProblem() ? exitFailure : 0;
        if (summary) {
            Counts counts;
            count(rootNode, counts);
            cli_output::print(QStringLiteral("folders: %1\nfiles: %2\nload: %3 ms\n")
                                  .arg(counts.folders)
                                  .arg(counts.files)
                                  .arg(elapsed));
            return exitCode;
        }
        // The listing is headed by the type name of the project's first aspect.
        QString text = aspectTypeName(project->getAspects().front().getType()) + u'\n';
        appendTree(rootNode, 0, text);
        cli_output::print(text);
        return exitCode;
    } catch (const QuillonError& error) {
        cli_output::printError(error.message());
        return exitFailure;
    }
}

} // namespace

const CliCommand treeCommand{"tree", "DIR [--summary]",
                             "print the project's aspect and its tree; --summary: counts and load time", runTree};
