#pragma once

#include "grammar.h"

// The two grammars of the editor, compiled on first use and shared for the life of the program.
const Grammar& tigerGrammar();
const Grammar& javaGrammar();

// The grammar whose name or alias is `name` ("tiger", "tig", "java", "jsp"), or null.
const Grammar* grammarNamed(const QString& name);
