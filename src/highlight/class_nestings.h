#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Every chain of classes, outermost first, that a grammar can put around a piece of text, each under a
// small number so the engine can carry it cheaply and adapters can map it to a style once.
// Nesting 0 is "no class at all".
class ClassNestings {
public:
    ClassNestings();

    int classId(const QString& className);  // adds the class when new
    int findClass(const QString& className) const;  // -1 when the grammar never uses it
    const QString& className(int classId) const { return _classNames[classId]; }

    // The nesting with `classId` inside `nesting`, made when new.
    int nest(int nesting, int classId);
    // The same, for nestings that already exist; a chain the grammar cannot produce stays as it is.
    int nested(int nesting, int classId) const;

    int count() const { return static_cast<int>(_parents.size()); }
    int parent(int nesting) const { return _parents[nesting]; }
    int innermostClass(int nesting) const { return _classes[nesting]; }  // -1 for nesting 0
    int depth(int nesting) const;
    QStringList classNames(int nesting) const;
    bool contains(int nesting, int classId) const;

private:
    std::vector<QString> _classNames;
    std::vector<int> _parents;
    std::vector<int> _classes;
    std::vector<std::vector<int>> _children;  // [nesting][classId], -1 when not made
};
