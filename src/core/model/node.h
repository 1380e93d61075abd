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

    // A folder the load listed but did not read: a link to a folder, a folder already read at
    // another place, or a folder inside one of those. Its contents are read when the user opens it
    // (NodeService::readFolder), so links can't make a load endless or pull in the whole disk.
    bool isReadOnDemand() const { return _readOnDemand; }
    // Why the folder's contents are missing or the entry can't be opened, phrased to follow the
    // entry's path or name ("couldn't be read: Permission denied"); empty when nothing went wrong.
    const QString& getProblem() const { return _problem; }
    bool hasProblem() const { return !_problem.isEmpty(); }

    void addChild(std::unique_ptr<Node> child);
    void reserveChildren(std::size_t count) { _children.reserve(count); }
    void setReadOnDemand() { _readOnDemand = true; }
    void setProblem(QString problem) { _problem = std::move(problem); }

private:
    QString _path;
    NodeType _type;
    bool _readOnDemand = false;
    QString _problem;
    std::vector<std::unique_ptr<Node>> _children;
};
