/*
 * Defines the Java grammar as a tree of mode definitions and compiles it once, on first use. Small
 * modes such as comments, strings and titles are built first as shared pointers, so several
 * parents can contain the same definition, which Grammar then compiles only once. The order of
 * each contains list matters because the scanner tries the begins in that order.
 */
#include "grammars.h"

namespace {

// The top-level keywords. Most primitive type names are left out because the top level contains a
// type mode that classes them as type.
const char* const reducedKeywords =
    "false synchronized abstract private var static null if const for true while strictfp finally protected "
    "import native final else break transient catch instanceof super volatile case assert package default "
    "public try this switch continue throws module requires exports do";

// The keywords of the function and parameter modes. Neither contains a type mode, so the type
// names are listed here as keywords.
const char* const fullKeywords =
    "false synchronized int abstract float private char boolean var static null if const for true while long "
    "strictfp finally protected import native final void enum else break transient catch instanceof byte super "
    "volatile case assert short package default double public try this switch continue throws protected public "
    "private module requires exports do";

ModeDefinitionPtr javaTopLevel()
{
    // Keeps common words in comments from being taken for doctags.
    const ModeDefinitionPtr phrasalWords = makeMode({
        .begin = R"re(\b(a|an|the|are|I'm|isn't|don't|doesn't|won't|but|just|should|pretty|simply|enough|gonna|going|wtf|so|such|will|you|your|they|like|more)\b)re",
    });
    const ModeDefinitionPtr todoTag = makeMode({.className = "doctag", .begin = R"re((?:TODO|FIXME|NOTE|BUG|XXX):)re"});
    // Consumes a backslash together with the character after it, so an escaped quote does not end
    // the string.
    const ModeDefinitionPtr backslashEscape = makeMode({.begin = R"re(\\[\s\S])re"});
    // Used inside the class mode after any extends or implements word, and by the function-name
    // mode.
    const ModeDefinitionPtr title = makeMode({.className = "title", .begin = R"re([a-zA-Z_]\w*)re"});
    const ModeDefinitionPtr cNumber = makeMode({
        .className = "number",
        .begin = R"re((-?)(\b0[xX][a-fA-F0-9]+|(\b\d+(\.\d*)?|\.\d+)([eE][-+]?\d+)?))re",
    });
    const ModeDefinitionPtr lineComment = makeMode({
        .className = "comment", .begin = "//", .end = "$", .contains = {phrasalWords, todoTag},
    });
    const ModeDefinitionPtr blockComment = makeMode({
        .className = "comment", .begin = R"re(/\*)re", .end = R"re(\*/)re", .contains = {phrasalWords, todoTag},
    });
    const ModeDefinitionPtr singleQuoted = makeMode({
        .className = "string", .begin = "'", .end = "'", .illegal = R"re(\n)re", .contains = {backslashEscape},
    });
    const ModeDefinitionPtr doubleQuoted = makeMode({
        .className = "string", .begin = R"re(")re", .end = R"re(")re", .illegal = R"re(\n)re",
        .contains = {backslashEscape},
    });
    return makeMode({
        .keywords = reducedKeywords,
        .illegal = R"re(<\/|#)re",
        .contains = {
            makeMode({
                .className = "type",
                .begin = R"re(\b(int|float|char|boolean|var|long|void|enum|byte|short|double|module|string|void)\b)re",
            }),
            makeMode({
                .className = "comment",
                .begin = R"re(/\*\*)re",
                .end = R"re(\*/)re",
                .contains = {
                    makeMode({.begin = R"re(\w+@)re"}),
                    makeMode({.className = "doctag", .begin = R"re(@[A-Za-z]+)re"}),
                    phrasalWords,
                    todoTag,
                },
            }),
            lineComment,
            blockComment,
            singleQuoted,
            doubleQuoted,
            makeMode({
                .className = "class",
                .beginKeywords = "class interface",
                .end = R"re([{;=])re",
                .keywords = "class interface",
                .illegal = R"re([:"\[\]])re",
                .excludeEnd = true,
                .contains = {makeMode({.beginKeywords = "extends implements"}), title},
            }),
            makeMode({.beginKeywords = "new throw return else"}),
            makeMode({
                .className = "function",
                .begin = R"re(([À-ʸa-zA-Z_$][À-ʸa-zA-Z_$0-9]*(<[À-ʸa-zA-Z_$][À-ʸa-zA-Z_$0-9]*(\s*,\s*[À-ʸa-zA-Z_$][À-ʸa-zA-Z_$0-9]*)*>)?\s+)+[a-zA-Z_]\w*\s*\()re",
                .end = R"re([{;=])re",
                .keywords = fullKeywords,
                .returnBegin = true,
                .excludeEnd = true,
                .contains = {
                    makeMode({.begin = R"re([a-zA-Z_]\w*\s*\()re", .returnBegin = true, .contains = {title}}),
                    makeMode({
                        .className = "params",
                        .begin = R"re(\()re",
                        .end = R"re(\))re",
                        .keywords = fullKeywords,
                        .contains = {singleQuoted, doubleQuoted, cNumber, blockComment},
                    }),
                    lineComment,
                    blockComment,
                },
            }),
            makeMode({
                .className = "number",
                .begin = R"re(\b(0[bB]([01]+[01_]+[01]+|[01]+)|0[xX]([a-fA-F0-9]+[a-fA-F0-9_]+[a-fA-F0-9]+|[a-fA-F0-9]+)|(([\d]+[\d_]+[\d]+|[\d]+)(\.([\d]+[\d_]+[\d]+|[\d]+))?|\.([\d]+[\d_]+[\d]+|[\d]+))([eE][-+]?\d+)?)[lLfF]?)re",
            }),
            makeMode({.className = "meta", .begin = R"re(@[A-Za-z]+)re"}),
        },
    });
}

} // namespace

const Grammar& javaGrammar()
{
    // Compiled on the first call with the alias "jsp"; the static keeps it for the life of the
    // program.
    static const Grammar grammar(QStringLiteral("java"), {QStringLiteral("jsp")}, javaTopLevel());
    return grammar;
}
