#pragma once

#include "grammar.h"

#include <string_view>
#include <vector>

// Block nesting for an editor's fold margin: braces, parentheses and the words let … end count
// where they are code, never inside comments or strings.
class FoldCounter {
public:
    explicit FoldCounter(const Grammar& grammar);

    void startLine(int depth);
    void addRun(std::string_view text, int nesting);

    int depth() const { return _depth; }
    // The fold level of the line: where it starts, or for a line such as "} else {" the lowest point
    // it reaches, so the block it opens can fold.
    int level() const { return _depth > _lowest ? _lowest : _lineStartDepth; }
    bool opensBlock() const { return _depth > _lowest; }

private:
    enum class RunKind : char { code, keyword, quoted };

    void step(int change);

    std::vector<RunKind> _kinds;  // by nesting
    int _depth = 0;
    int _lowest = 0;
    int _lineStartDepth = 0;
};
