#pragma once

#include "model/node_type.h"

#include <QString>

#include <memory>
#include <vector>

// One file-system entry of a loaded project, owning its subtree. A snapshot: nothing here
// follows the disk after loading.
class Node {
public:
    Node(QString path, NodeType type);

    const QString& getPath() const { return _path; }
    QString getName() const;
    bool isFolder() const { return _type == NodeType::folder; }
    NodeType getType() const { return _type; }
    const std::vector<std::unique_ptr<Node>>& getChildren() const { return _children; }

    void addChild(std::unique_ptr<Node> child);

private:
    QString _path;
    NodeType _type;
    std::vector<std::unique_ptr<Node>> _children;
};
