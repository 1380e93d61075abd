/*
 * Builds the two feature catalogues, each once on its first call through a function-local static,
 * and returns that same vector afterwards. The Maven catalogue pairs goal features with the goal
 * text they pass and adds the exec feature. The Brindle catalogue holds its three features.
 */
#include "features/feature_catalogues.h"

#include "features/maven/exec_feature.h"
#include "features/maven/maven_goal_feature.h"
#include "features/tiger/brindle_compile.h"
#include "features/tiger/brindle_execute.h"
#include "features/tiger/brindle_remote.h"

namespace feature_catalogues {

namespace {

std::vector<std::unique_ptr<Feature>> buildMaven()
{
    std::vector<std::unique_ptr<Feature>> features;
    // The push order here is the order callers see through getFeatures.
    features.push_back(std::make_unique<MavenGoalFeature>(MavenFeature::clean, QStringLiteral("clean")));
    features.push_back(std::make_unique<MavenGoalFeature>(MavenFeature::compile, QStringLiteral("compile")));
    features.push_back(std::make_unique<ExecFeature>());
    features.push_back(std::make_unique<MavenGoalFeature>(MavenFeature::install, QStringLiteral("install")));
    features.push_back(std::make_unique<MavenGoalFeature>(MavenFeature::package, QStringLiteral("package")));
    features.push_back(std::make_unique<MavenGoalFeature>(MavenFeature::test, QStringLiteral("test")));
    features.push_back(std::make_unique<MavenGoalFeature>(MavenFeature::tree, QStringLiteral("dependency:tree")));
    return features;
}

std::vector<std::unique_ptr<Feature>> buildBrindle()
{
    std::vector<std::unique_ptr<Feature>> features;
    features.push_back(std::make_unique<BrindleCompile>());
    features.push_back(std::make_unique<BrindleExecute>());
    features.push_back(std::make_unique<BrindleRemote>());
    return features;
}

} // namespace

const std::vector<std::unique_ptr<Feature>>& mavenFeatures()
{
    // A function-local static is initialised once, even when first calls race.
    static const std::vector<std::unique_ptr<Feature>> catalogue = buildMaven();
    return catalogue;
}

const std::vector<std::unique_ptr<Feature>>& brindleFeatures()
{
    static const std::vector<std::unique_ptr<Feature>> catalogue = buildBrindle();
    return catalogue;
}

} // namespace feature_catalogues
