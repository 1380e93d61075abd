/*
 * Binds a Feature type to a fixed Maven goal. Each execute reports a command stage such as "mvn
 * clean", then returns maven_compiler's task unchanged, so this class never writes the output file
 * itself.
 */
#include "features/maven/maven_goal_feature.h"

#include "features/maven/maven_compiler.h"

MavenGoalFeature::MavenGoalFeature(MavenFeature type, QString goal) : Feature(type), _goal(std::move(goal)) {}

QCoro::Task<RunResult> MavenGoalFeature::execute(QString rootPath, QStringList additionalArguments,
                                                 std::shared_ptr<CancelToken> cancel,
                                                 std::shared_ptr<RunProgress> progress) const
{
    RunProgress::report(progress, {RunStage::Kind::command, QStringLiteral("mvn ") + _goal});
    return maven_compiler::compile(std::move(rootPath), _goal, std::move(additionalArguments), std::move(cancel));
}
