/*
 * Picks the catalogue feature that runs a project of the request's kind and awaits its execute,
 * passing the cancel token and progress listener through. A request with no matching kind or
 * feature ends as a failed report instead of a run.
 */
#include "run/run_service.h"

#include "features/feature_catalogues.h"
#include "features/run_report.h"

namespace run_service {

namespace {

const Feature* findFeature(const std::vector<std::unique_ptr<Feature>>& catalogue, const FeatureType& type)
{
    // Returns the first feature whose type matches, or nullptr when the catalogue has none.
    for (const auto& feature : catalogue) {
        if (feature->getType() == type)
            return feature.get();
    }
    return nullptr;
}

const Feature* featureFor(const RunRequest& request)
{
    switch (request.kind) {
    case ProjectType::java:
        return findFeature(feature_catalogues::mavenFeatures(), MavenFeature::exec);
    case ProjectType::tiger:
        return findFeature(feature_catalogues::brindleFeatures(),
                           request.remote ? FeatureType{TigerFeature::remote} : FeatureType{TigerFeature::exec});
    case ProjectType::nan:
        break;
    }
    return nullptr;
}

} // namespace

QCoro::Task<RunResult> run(RunRequest request)
{
    // The catalogues live until the program ends, so the feature outlives the awaited run.
    const Feature* feature = featureFor(request);
    if (!feature)
        co_return run_report::fail(request.rootPath, QString(),
                                   QStringLiteral("Cannot run %1: it is neither a Java nor a Tiger project.")
                                       .arg(request.rootPath));
    QStringList arguments;
    // Only a Tiger run passes the selected source, and only when one was chosen; a Java run gets
    // no arguments.
    if (request.kind == ProjectType::tiger && !request.selectedPath.isEmpty())
        arguments << request.selectedPath;
    co_return co_await feature->execute(request.rootPath, arguments, request.cancel, request.progress);
}

} // namespace run_service
