/*
 * Interns class names and chains of classes as small integers. Each nesting stores its parent, its
 * innermost class and a table of child nestings indexed by class id, so a chain is the path up the
 * parent links to nesting 0. Nestings and class ids are only ever appended, so every number handed
 * out stays valid.
 */
#include "class_nestings.h"

#include <algorithm>

// Nesting 0 is the root: parent -1, class -1, and one empty child table.
ClassNestings::ClassNestings() : _parents{-1}, _classes{-1}, _children(1) {}

int ClassNestings::classId(const QString& className)
{
    const int known = findClass(className);
    if (known >= 0)
        return known;
    _classNames.push_back(className);
    return static_cast<int>(_classNames.size()) - 1;
}

int ClassNestings::findClass(const QString& className) const
{
    const auto found = std::find(_classNames.begin(), _classNames.end(), className);
    return found == _classNames.end() ? -1 : static_cast<int>(found - _classNames.begin());
}

// The new nesting takes the number count() before its row is pushed, so its id equals its index in
// all three vectors; classId must not be negative.
int ClassNestings::nest(int nesting, int classId)
{
    std::vector<int>& children = _children[nesting];
    if (children.size() <= static_cast<size_t>(classId))
        children.resize(classId + 1, -1);
    if (children[classId] < 0) {
        children[classId] = count();
        _parents.push_back(nesting);
        _classes.push_back(classId);
        _children.emplace_back();
    }
    return _children[nesting][classId];
}

int ClassNestings::nested(int nesting, int classId) const
{
    const std::vector<int>& children = _children[nesting];
    if (static_cast<size_t>(classId) >= children.size() || children[classId] < 0)
        return nesting;
    return children[classId];
}

int ClassNestings::depth(int nesting) const
{
    int depth = 0;
    for (; nesting > 0; nesting = _parents[nesting])
        ++depth;
    return depth;
}

QStringList ClassNestings::classNames(int nesting) const
{
    QStringList names;
    for (; nesting > 0; nesting = _parents[nesting])
        names.prepend(_classNames[_classes[nesting]]);
    return names;
}

bool ClassNestings::contains(int nesting, int classId) const
{
    for (; nesting > 0; nesting = _parents[nesting])
        if (_classes[nesting] == classId)
            return true;
    return false;
}
