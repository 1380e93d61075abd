#include "cli_command.h"
#include "cli_output.h"
#include "error.h"
#include "features/tiger/brindle_remote.h"
#include "model/project_service.h"
#include "output/file_utils.h"
#include "prefs/shared_prefs_handler.h"

#include <QCoro/QCoroTask>
#include <QFile>
#include <QFileInfo>

namespace {

const Feature* catalogueFeature(const Aspect& aspect, const FeatureType& type)
{
    for (const auto& feature : aspect.getFeatures()) {
        if (feature->getType() == type)
            return feature.get();
    }
    return nullptr;
}

// What the Run button runs: Maven exec for a Java project; for a Tiger project the remote
// compile or the local chain, by the stored choice, on the given source file.
RunResult runProject(const std::shared_ptr<const Project>& project, const QStringList& sourceFiles)
{
    const Aspect& aspect = project->getAspects().front();
    if (aspect.getType() == AspectType::maven)
        return QCoro::waitFor(catalogueFeature(aspect, MavenFeature::exec)->execute(project));
    if (shared_prefs_handler::getIsRemoteSelected())
        return QCoro::waitFor(BrindleRemote().execute(project, sourceFiles));
    return QCoro::waitFor(catalogueFeature(aspect, TigerFeature::exec)->execute(project, sourceFiles));
}

int runRun(const QStringList& arguments)
{
    if (arguments.isEmpty() || arguments.size() > 2) {
        cli_output::printError(QStringLiteral("usage: quillon-cli run DIR [FILE]"));
        return exitUsage;
    }
    const QString root = cli_output::existingFolder(arguments.first());
    if (root.isEmpty())
        return exitFailure;
    const QStringList sourceFiles = arguments.size() == 2 ? QStringList{QFileInfo(arguments[1]).absoluteFilePath()}
                                                          : QStringList();
    try {
        const auto project = ProjectService().load(root);
        const RunResult result = runProject(project, sourceFiles);
        QFile output(file_utils::outputFilePath(project->getRootNode().getPath()));
        if (output.open(QIODevice::ReadOnly))
            cli_output::print(QString::fromUtf8(output.readAll()));
        if (!result.succeeded) {
            cli_output::printError(QStringLiteral("the run failed: %1").arg(result.error));
            return exitFailure;
        }
        return 0;
    } catch (const QuillonError& error) {
        cli_output::printError(error.message());
        return exitFailure;
    }
}

} // namespace

const CliCommand runCommand{"run", "DIR [FILE]",
                            "run the project as the Run button does (FILE: the Tiger source) and print its output",
                            runRun};
