#pragma once

#include "model/node.h"

#include <QString>

#include <memory>

// Builds node trees from the file system. Loading only reads: nothing below the root is ever
// created, so an entry deleted while the tree is read stays deleted.
class NodeService {
public:
    // The tree of the folder at path (absolute or relative to the current folder). A missing
    // root is created (its parent must exist); throws QuillonError when that fails or when
    // something other than a folder is there.
    std::unique_ptr<Node> loadTree(const QString& path) const;

    // Creates a new empty file or folder at path (its parent must exist). Throws QuillonError
    // with the reason, also when something is already there.
    void createEntry(const QString& path, FileType type) const;
};
