/*
 * Holds a loaded project's tree and aspects, and turns the aspects into the project's language.
 */
#include "model/project.h"

Project::Project(std::unique_ptr<Node> rootNode, std::vector<Aspect> aspects)
    : _rootNode(std::move(rootNode)), _aspects(std::move(aspects))
{
}

ProjectType Project::kind() const
{
    return kindOf(_aspects);
}

ProjectType Project::kindOf(const std::vector<Aspect>& aspects)
{
    for (const Aspect& aspect : aspects) {
        switch (aspect.getType()) {
        case AspectType::maven:
            return ProjectType::java;
        case AspectType::brindle:
            return ProjectType::tiger;
        }
    }
    // Reached when the list is empty, or when no aspect has a type the switch lists: such an
    // aspect falls through to the next one.
    return ProjectType::nan;
}
