#pragma once

#include "grammar.h"

#include <QString>
#include <QStringList>

#include <vector>

// A stretch of text whose classes are the same throughout. Offsets are positions in the QString;
// they are 32-bit, like the editor's, which keeps the millions of runs of a large file small.
struct HighlightRun {
    int start;
    int end;      // exclusive
    int nesting;  // in the grammar's ClassNestings; 0 is no class
};

// A whole text as a grammar sees it: runs that cover it in order, neighbours differing in nesting.
struct HighlightedText {
    const Grammar* grammar = nullptr;
    std::vector<HighlightRun> runs;

    // The classes around a run, outermost first; words found by a keyword list end in "keyword".
    QStringList classesOf(const HighlightRun& run) const { return grammar->nestings().classNames(run.nesting); }
};

// Highlights a whole text at once. Never fails: text it cannot make sense of stays unclassed.
HighlightedText highlightText(const Grammar& grammar, const QString& text);
