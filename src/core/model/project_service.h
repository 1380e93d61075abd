#pragma once

#include "model/node_service.h"
#include "model/node_type.h"
#include "model/project.h"

#include <QString>

#include <memory>

class ProjectService {
public:
    // Reads the whole tree under rootPath and gives the project its one aspect: Maven when the
    // root holds a file pom.xml, Tiger otherwise. Throws QuillonError on failure.
    std::shared_ptr<Project> load(const QString& rootPath) const;
    // The kind load would give the folder, without reading its tree; nan when it is no folder.
    static ProjectType kindOf(const QString& rootPath);

private:
    static std::vector<Aspect> _loadAspects(const QString& rootPath);
    static bool _isMavenProject(const QString& rootPath);

    NodeService _nodeService;
};
