#include "code_highlighting.h"

#include "code_theme.h"
#include "grammars.h"

const Grammar& grammarFor(ProjectType projectType)
{
    return projectType == ProjectType::tiger ? tigerGrammar() : javaGrammar();
}

const CodeTheme& codeThemeFor(AppTheme appTheme)
{
    switch (appTheme) {
    case AppTheme::java:
        return javaCodeTheme();
    case AppTheme::tiger:
        return tigerCodeTheme();
    case AppTheme::fusion:
        break;
    }
    return fusionCodeTheme();
}
