#include "features/tiger/brindle_compile.h"

#include "features/tiger/brindle_compiler.h"

BrindleCompile::BrindleCompile() : Feature(TigerFeature::compile) {}

QCoro::Task<RunResult> BrindleCompile::execute(std::shared_ptr<const Project> project, QStringList additionalArguments,
                                               std::shared_ptr<CancelToken> cancel) const
{
    return brindle_compiler::compile(std::move(project), std::move(additionalArguments), std::move(cancel));
}
