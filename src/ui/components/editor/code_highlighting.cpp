/*
 * Maps a project's kind to the grammar that highlights its text.
 */
#include "code_highlighting.h"

#include "grammars.h"

const Grammar& grammarFor(ProjectType projectType)
{
    return projectType == ProjectType::tiger ? tigerGrammar() : javaGrammar();
}
