/*
 * Looks up a grammar by name or alias, trying Tiger before Java.
 */
#include "grammars.h"

const Grammar* grammarNamed(const QString& name)
{
    for (const Grammar* grammar : {&tigerGrammar(), &javaGrammar()})
        if (grammar->name() == name || grammar->aliases().contains(name))
            return grammar;
    return nullptr;
}
