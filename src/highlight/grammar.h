#pragma once

#include "class_nestings.h"
#include "keyword_set.h"
#include "mode_definition.h"
#include "pcre_pattern.h"
#include "start_filter.h"

#include <QString>
#include <QStringList>

#include <vector>

// A mode ready for scanning. Its one pattern looks for the next thing that can happen inside it:
// the begin of each contained mode in their order, then its end, then its illegal text. Each
// alternative ends in a mark naming it, so a match tells which one won; groups don't capture,
// which would cost time at every position tried.
struct CompiledMode {
    int classId = -1;
    bool returnBegin = false;
    bool excludeEnd = false;
    bool endsImplicitly = false;  // no end pattern: ends where no contained mode begins
    std::vector<int> children;
    KeywordSet keywords;
    PcrePattern scanner;  // null for a mode that contains nothing and has no end pattern
    // With a filter the scanner is anchored and is run only where the filter allows.
    std::optional<StartFilter> startFilter;
    int endAlternative = -1;
    int illegalAlternative = -1;

    bool isLeaf() const { return endsImplicitly && children.empty(); }
    // Which alternative the scanner's last successful match took.
    static int matchedAlternative(pcre2_match_data* matchData);
};

// A grammar: a tree of modes under one top-level mode (mode 0), compiled once and then shared.
class Grammar {
public:
    Grammar(QString name, QStringList aliases, const ModeDefinitionPtr& topLevel);
    Grammar(const Grammar&) = delete;
    Grammar& operator=(const Grammar&) = delete;

    const QString& name() const { return _name; }
    const QStringList& aliases() const { return _aliases; }
    const ClassNestings& nestings() const { return _nestings; }
    int keywordClass() const { return _keywordClass; }

    int modeCount() const { return static_cast<int>(_modes.size()); }
    const CompiledMode& mode(int index) const { return _modes[index]; }

    // The nesting inside a mode opened within `outer`.
    int nestingOf(int modeIndex, int outer) const;

private:
    int addMode(const ModeDefinitionPtr& definition, std::vector<const ModeDefinition*>& seen);
    void compileScanner(int modeIndex, const ModeDefinition& definition, const std::vector<const ModeDefinition*>& seen);
    void collectNestings(int modeIndex, int nesting, int depth, std::vector<std::vector<bool>>& visited);

    QString _name;
    QStringList _aliases;
    ClassNestings _nestings;
    int _keywordClass = -1;
    std::vector<CompiledMode> _modes;
};
