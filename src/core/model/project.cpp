#include "model/project.h"

Project::Project(std::unique_ptr<Node> rootNode, std::vector<Aspect> aspects)
    : _rootNode(std::move(rootNode)), _aspects(std::move(aspects))
{
}
