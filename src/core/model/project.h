#pragma once

#include "features/aspect.h"
#include "model/node.h"
#include "model/node_type.h"

#include <memory>
#include <vector>

// A loaded project: the root folder's tree and the aspects that apply to it. Nothing changes
// after loading.
class Project {
public:
    Project(std::unique_ptr<Node> rootNode, std::vector<Aspect> aspects);

    const Node& getRootNode() const { return *_rootNode; }
    const std::vector<Aspect>& getAspects() const { return _aspects; }
    // The language the project is written in, which decides its theme, its highlighting and what
    // Run does: the first aspect that names a language wins; nan when none does.
    ProjectType kind() const;
    // The same rule for aspects not yet given to a project.
    static ProjectType kindOf(const std::vector<Aspect>& aspects);

private:
    std::unique_ptr<Node> _rootNode;
    std::vector<Aspect> _aspects;
};
