#pragma once

#include "look/app_theme.h"
#include "model/node_type.h"

struct CodeTheme;
class Grammar;

// Tiger text for Tiger projects; Java for every other kind, also while the kind is unknown.
const Grammar& grammarFor(ProjectType projectType);

// The code colours that go with an application theme; Java and Tiger text share them.
const CodeTheme& codeThemeFor(AppTheme appTheme);
