/*
 * Finds and replaces in one text with a QRegularExpression built from the query. eachMatch hands
 * each non-empty match to a visitor; findAll collects the hits, and replacements collects hits
 * with their expanded replacement text. inUtf8 turns hit positions into UTF-8 byte offsets.
 * hitFrom and hitBefore choose the next or previous hit by binary search, so the hits must be
 * sorted by start.
 */
#include "text_search.h"

#include <QRegularExpression>

#include <algorithm>

namespace text_search {

namespace {

QRegularExpression expressionFor(const SearchQuery& query)
{
    // The whole-word wrapper's non-capturing group keeps an alternation such as a|b wholly between
    // the lookarounds and leaves the user's group numbers unchanged.
    QString pattern = query.regularExpression ? query.pattern : QRegularExpression::escape(query.pattern);
    // Lookarounds rather than \b, so "(x)" is a whole word between spaces too.
    if (query.wholeWord)
        pattern = QStringLiteral("(?<!\\w)(?:%1)(?!\\w)").arg(pattern);
    QRegularExpression::PatternOptions options = QRegularExpression::MultilineOption
        | QRegularExpression::UseUnicodePropertiesOption;
    if (!query.matchCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(pattern, options);
}

QString problemOf(const QRegularExpression& expression, const SearchQuery& query)
{
    // An empty pattern is reported as no problem and finds nothing, so an empty find field shows
    // no error.
    if (query.pattern.isEmpty())
        return {};
    if (!expression.isValid())
        return QStringLiteral("Not a valid regular expression: %1").arg(expression.errorString());
    return {};
}

// Zero-length hits (of "^" or "x*") can be neither shown nor stepped through, so they are skipped.
template <typename Visit>
QString eachMatch(const QString& text, const SearchQuery& query, Visit visit)
{
    const QRegularExpression expression = expressionFor(query);
    if (query.pattern.isEmpty() || !expression.isValid())
        return problemOf(expression, query);
    auto matches = expression.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        if (match.capturedLength() > 0)
            visit(match);
    }
    return {};
}

QString expanded(const QString& replacement, const QRegularExpressionMatch& match)
{
    QString result;
    result.reserve(replacement.size());
    for (qsizetype index = 0; index < replacement.size(); ++index) {
        const QChar character = replacement[index];
        // A backslash as the last character is kept as it is.
        if (character != u'\\' || index + 1 == replacement.size()) {
            result += character;
            continue;
        }
        const QChar next = replacement[++index];
        // Only one digit is read, so \12 is group 1 followed by a literal 2. A group that did not
        // take part gives an empty string. Other escapes keep their backslash.
        if (next.isDigit())
            result += match.captured(next.digitValue());
        else if (next == u'n')
            result += u'\n';
        else if (next == u't')
            result += u'\t';
        else if (next == u'\\')
            result += u'\\';
        else
            result += QString(u'\\') + next;
    }
    return result;
}

QString replacementOf(const QRegularExpressionMatch& match, const SearchQuery& query, const QString& replacement)
{
    return query.regularExpression ? expanded(replacement, match) : replacement;
}

// Bytes for one UTF-16 unit. Each half of a surrogate pair counts 2, so a whole pair counts the 4
// bytes of its code point; é (U+00E9) counts 2 and € (U+20AC) counts 3.
int utf8Length(char16_t unit)
{
    if (unit < 0x80)
        return 1;
    if (unit < 0x800)
        return 2;
    // A surrogate pair is four bytes, counted as two here.
    if (QChar::isSurrogate(unit))
        return 2;
    return 3;
}

} // namespace

SearchOutcome findAll(const QString& text, const SearchQuery& query)
{
    SearchOutcome outcome;
    outcome.problem = eachMatch(text, query, [&outcome](const QRegularExpressionMatch& match) {
        outcome.hits.append({match.capturedStart(), match.capturedLength()});
    });
    return outcome;
}

QList<Replacement> replacements(const QString& text, const SearchQuery& query, const QString& replacement)
{
    QList<Replacement> found;
    eachMatch(text, query, [&](const QRegularExpressionMatch& match) {
        found.append({{match.capturedStart(), match.capturedLength()}, replacementOf(match, query, replacement)});
    });
    return found;
}

QString replacementFor(const QString& text, const SearchQuery& query, const SearchHit& hit, const QString& replacement)
{
    if (!query.regularExpression)
        return replacement;
    // Matched again where it was found, so lookbehinds and ^ see the text before the hit.
    const QRegularExpressionMatch match = expressionFor(query).match(
        text, hit.start, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
    // The match is anchored at hit.start, so with the same query it is the match findAll found
    // there, and its groups fill the replacement.
    return expanded(replacement, match);
}

QList<SearchHit> inUtf8(const QString& text, const QList<SearchHit>& hits)
{
    QList<SearchHit> converted;
    converted.reserve(hits.size());
    // unit and bytes carry over from one hit to the next, and advanceTo only moves forward, so
    // ordered hits are converted in a single walk over the text.
    qsizetype unit = 0;
    qsizetype bytes = 0;
    const auto advanceTo = [&](qsizetype target) {
        for (; unit < target; ++unit)
            bytes += utf8Length(text[unit].unicode());
        return bytes;
    };
    for (const SearchHit& hit : hits) {
        const qsizetype start = advanceTo(hit.start);
        converted.append({start, advanceTo(hit.end()) - start});
    }
    return converted;
}

namespace {

QList<SearchHit>::const_iterator firstStartingFrom(const QList<SearchHit>& hits, qsizetype position)
{
    return std::lower_bound(hits.begin(), hits.end(), position,
                            [](const SearchHit& hit, qsizetype at) { return hit.start < at; });
}

} // namespace

int hitFrom(const QList<SearchHit>& hits, qsizetype position)
{
    if (hits.isEmpty())
        return -1;
    const auto found = firstStartingFrom(hits, position);
    // Past the last start, the search wraps to index 0. With starts 3, 10 and 20, position 10
    // gives 1 and position 25 gives 0.
    return found == hits.end() ? 0 : int(found - hits.begin());
}

int hitBefore(const QList<SearchHit>& hits, qsizetype position)
{
    if (hits.isEmpty())
        return -1;
    const auto found = firstStartingFrom(hits, position);
    // With starts 3, 10 and 20, position 10 gives 0 (the hit at 3), and a position of 3 or less
    // wraps to 2.
    return found == hits.begin() ? int(hits.size()) - 1 : int(found - hits.begin()) - 1;
}

} // namespace text_search
