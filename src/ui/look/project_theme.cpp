#include "project_theme.h"

#include "features/aspect.h"
#include "model/project.h"

AppTheme setProjectTheme(const Project& project)
{
    for (const Aspect& aspect : project.getAspects()) {
        switch (aspect.getType()) {
        case AspectType::maven:
            return AppTheme::java;
        case AspectType::brindle:
            return AppTheme::tiger;
        }
    }
    return AppTheme::fusion;
}
