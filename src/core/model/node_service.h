#pragma once

#include "model/node.h"

#include <QString>

#include <memory>

// Builds node trees from the file system. Loading only reads: nothing below the root is ever
// created, so an entry deleted while the tree is read stays deleted.
class NodeService {
public:
    // The tree of the folder at path (absolute or relative to the current folder). Every real
    // folder below it is read once; links to folders are listed and left for readFolder. A folder
    // that can't be read, the root included, keeps the reason as its problem. A missing root is
    // created (its parent must exist); throws QuillonError when that fails, when something other
    // than a folder is there, or when memory runs out.
    std::unique_ptr<Node> loadTree(const QString& path) const;

    // The tree of an existing folder, read as loadTree reads it but never creating anything: a
    // project folder that another program removed must stay removed. Throws QuillonError when
    // the folder is gone or is no folder.
    std::unique_ptr<Node> readTree(const QString& path) const;

    // One level of a folder the load left unread (Node::isReadOnDemand): its folders are left
    // unread in turn. Never throws for the disk's sake: a failure becomes the node's problem.
    std::unique_ptr<Node> readFolder(const QString& path) const;

    // Creates a new empty file or folder at path (its parent must exist). Throws QuillonError
    // with the reason, also when something is already there.
    void createEntry(const QString& path, FileType type) const;
};
