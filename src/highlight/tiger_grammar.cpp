/*
 * Defines the Tiger grammar for the highlighter. The top level holds keyword, type, comment,
 * symbol, identifier, number and string modes; comments contain one inner comment mode, and
 * strings contain an escape mode. tigerGrammar builds the grammar once and hands out that same
 * instance on every call.
 */
#include "grammars.h"

namespace {

ModeDefinitionPtr tigerTopLevel()
{
    const ModeDefinitionPtr innerComment = makeMode({.className = "comment", .begin = R"re(\/\*)re", .end = R"re(\*\/)re"});
    const ModeDefinitionPtr escape = makeMode({
        .className = "escape",
        .begin = R"re(\\([abfnrtv]|x[0-9a-fA-F]{2}|[0-7]{3}|\.|"))re",
    });
    // Keywords and the two type names come before identifiers, and their \b anchors keep a word
    // such as "ifx" from matching "if", so it stays an identifier.
    return makeMode({
        .keywords = "array if then else while for to do let in end of break nil function var type import primitive",
        .contains = {
            makeMode({
                .className = "keyword",
                .begin = R"re(\b(array|if|then|else|while|for|to|do|let|in|end|of|break|nil|function|var|type|import|primitive)\b)re",
            }),
            makeMode({.className = "type", .begin = R"re(\b(int|string)\b)re"}),
            // Tried before the symbols: they would otherwise take the slash of every comment opening.
            makeMode({
                .className = "comment",
                .begin = R"re(\/\*)re",
                .end = R"re(\*\/)re",
                .contains = {innerComment},
            }),
            makeMode({.className = "symbol", .begin = R"re([,:;()\[\]{}\.\+\-\*/=<><=>&\|:=])re"}),
            makeMode({.className = "identifier", .begin = R"re([a-zA-Z_][a-zA-Z0-9_]*)re"}),
            makeMode({.className = "number", .begin = R"re(\b\d+\b)re"}),
            makeMode({.className = "string", .begin = R"re(")re", .end = R"re(")re", .contains = {escape}}),
        },
    });
}

} // namespace

const Grammar& tigerGrammar()
{
    // A function-local static: it is built on the first call and returned unchanged after that.
    static const Grammar grammar(QStringLiteral("tiger"), {QStringLiteral("tig")}, tigerTopLevel());
    return grammar;
}
