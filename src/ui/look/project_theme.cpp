/*
 * Maps the project's kind to its theme: java and tiger get the theme of the same name, and nan
 * falls through to fusion.
 */
#include "project_theme.h"

#include "model/project.h"

AppTheme setProjectTheme(const Project& project)
{
    switch (project.kind()) {
    case ProjectType::java:
        return AppTheme::java;
    case ProjectType::tiger:
        return AppTheme::tiger;
    case ProjectType::nan:
        break;
    }
    return AppTheme::fusion;
}
