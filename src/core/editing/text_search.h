#pragma once

#include <QList>
#include <QString>

// What the find bar looks for.
struct SearchQuery {
    QString pattern;
    bool matchCase = false;
    bool wholeWord = false;
    bool regularExpression = false;
};

// One found stretch of text, in whatever unit the text was counted in (UTF-16 code units as
// found, UTF-8 bytes once moved into an editor's positions).
struct SearchHit {
    qsizetype start = 0;
    qsizetype length = 0;

    qsizetype end() const { return start + length; }
    bool operator==(const SearchHit&) const = default;
};

struct SearchOutcome {
    QList<SearchHit> hits;
    // Why the pattern could not be used, in the user's words; empty when it could.
    QString problem;
};

// A hit and the text that replaces it.
struct Replacement {
    SearchHit hit;
    QString text;
};

// Finding and replacing in one file's text. Plain patterns are taken literally; regular
// expressions are Perl-like, with ^ and $ at every line, and their replacements may name groups
// as \0 to \9 (\n and \t are a new line and a tab, \\ a backslash).
namespace text_search {

// Every non-overlapping, non-empty hit from the start of the text, in order.
SearchOutcome findAll(const QString& text, const SearchQuery& query);
// Every hit with the text that replaces it; none when the pattern cannot be used.
QList<Replacement> replacements(const QString& text, const SearchQuery& query, const QString& replacement);
// The text that replaces one hit found by findAll in the same text.
QString replacementFor(const QString& text, const SearchQuery& query, const SearchHit& hit, const QString& replacement);

// The hits, found in text, as UTF-8 byte positions of the same text.
QList<SearchHit> inUtf8(const QString& text, const QList<SearchHit>& hits);

// The index of the first hit starting at or after position, else the first hit (the search goes
// round); -1 when there are none. Hits are in order.
int hitFrom(const QList<SearchHit>& hits, qsizetype position);
// The index of the last hit starting before position, else the last hit; -1 when there are none.
int hitBefore(const QList<SearchHit>& hits, qsizetype position);

} // namespace text_search
