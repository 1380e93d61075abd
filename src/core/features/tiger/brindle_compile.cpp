/*
 * Adapts brindle_compiler::compile to the Feature interface for the Tiger compile feature, passing
 * every argument through as a source file. It passes no LiveOutput, so nothing the tools print
 * reaches the output pane while they run.
 */
#include "features/tiger/brindle_compile.h"

#include "features/tiger/brindle_compiler.h"

BrindleCompile::BrindleCompile() : Feature(TigerFeature::compile) {}

QCoro::Task<RunResult> BrindleCompile::execute(QString rootPath, QStringList additionalArguments,
                                               std::shared_ptr<CancelToken> cancel,
                                               std::shared_ptr<RunProgress> progress) const
{
    return brindle_compiler::compile(std::move(rootPath), std::move(additionalArguments), std::move(cancel),
                                     std::move(progress));
}
