/*
 * Stores a node's path and children and derives its shown name from the path.
 */
#include "model/node.h"

Node::Node(QString path, NodeType type) : _path(std::move(path)), _type(type) {}

QString Node::getName() const
{
    // Trailing slashes are skipped, so /a/b/ gives b, while / gives /.
    qsizetype end = _path.size();
    while (end > 1 && _path.at(end - 1) == u'/')
        --end;
    const qsizetype slash = _path.lastIndexOf(u'/', end - 1);
    if (end == 1 && slash == 0)
        return QStringLiteral("/");
    return _path.mid(slash + 1, end - slash - 1);
}

void Node::addChild(std::unique_ptr<Node> child)
{
    _children.push_back(std::move(child));
}
