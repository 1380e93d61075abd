/*
 * Tracks fold depth across one line's highlight runs. The constructor classifies every nesting of
 * the grammar once. After startLine, each addRun moves the depth by the run's brackets or by a run
 * that is exactly "let" or "end", and records the lowest depth reached.
 */
#include "fold_counter.h"

#include <algorithm>

FoldCounter::FoldCounter(const Grammar& grammar)
{
    const ClassNestings& nestings = grammar.nestings();
    const int comment = nestings.findClass(QStringLiteral("comment"));
    const int string = nestings.findClass(QStringLiteral("string"));
    for (int nesting = 0; nesting < nestings.count(); ++nesting) {
        // Anything with a comment or string class anywhere in its chain is quoted, and its
        // brackets and words never count.
        if ((comment >= 0 && nestings.contains(nesting, comment)) || (string >= 0 && nestings.contains(nesting, string)))
            _kinds.push_back(RunKind::quoted);
        else if (nestings.innermostClass(nesting) == grammar.keywordClass())
            _kinds.push_back(RunKind::keyword);
        else
            _kinds.push_back(RunKind::code);
    }
}

void FoldCounter::startLine(int depth)
{
    _depth = _lowest = _lineStartDepth = depth;
}

void FoldCounter::addRun(std::string_view text, int nesting)
{
    switch (_kinds[nesting]) {
    case RunKind::quoted:
        return;
    case RunKind::keyword:
        if (text == "let")
            step(1);
        else if (text == "end")
            step(-1);
        return;
    case RunKind::code:
        for (char c : text) {
            if (c == '{' || c == '(')
                step(1);
            else if (c == '}' || c == ')')
                step(-1);
        }
        return;
    }
}

void FoldCounter::step(int change)
{
    // Depth never drops below zero, so a stray closer cannot push later lines negative.
    _depth = std::max(0, _depth + change);
    _lowest = std::min(_lowest, _depth);
}
