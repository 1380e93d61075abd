#include "model/project_service.h"

#include <QFileInfo>

std::shared_ptr<Project> ProjectService::load(const QString& rootPath) const
{
    // Aspects first: a root that is about to be created has no pom.xml, so it is a Tiger project.
    std::vector<Aspect> aspects = _loadAspects(rootPath);
    return std::make_shared<Project>(_nodeService.loadTree(rootPath), std::move(aspects));
}

std::vector<Aspect> ProjectService::_loadAspects(const QString& rootPath)
{
    return {Aspect(_isMavenProject(rootPath) ? AspectType::maven : AspectType::brindle)};
}

bool ProjectService::_isMavenProject(const QString& rootPath)
{
    const QFileInfo pom(rootPath + QStringLiteral("/pom.xml"));
    return pom.exists() && !pom.isDir();
}

ProjectType ProjectService::kindOf(const QString& rootPath)
{
    if (!QFileInfo(rootPath).isDir())
        return ProjectType::nan;
    return Project::kindOf(_loadAspects(rootPath));
}
