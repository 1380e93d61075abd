#pragma once

#include "features/run_progress.h"
#include "features/run_result.h"
#include "process/cancel_token.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>

class LiveOutput;

namespace brindle_compiler {

// <root>/a.ll and <root>/exec, joined with "/" whatever the platform.
QString irPath(const QString& rootPath);
QString executablePath(const QString& rootPath);

// The stored Tiger options split at single spaces (empty pieces kept), then the source files.
QStringList compilerArguments(const QString& tigerCompilationOptions, const QStringList& sourceFiles);

// The compiler built with Quillon, beside the running executable; used when no path is set.
QString bundledCompilerPath();

// Compiles with the configured Tiger compiler into <root>/a.ll, then "clang -m32" into
// <root>/exec. Stops at the first stage that fails. The output file is touched only through live
// (optional), which gets what both tools print on standard error as they print it.
QCoro::Task<RunResult> compile(QString rootPath, QStringList sourceFiles, std::shared_ptr<CancelToken> cancel,
                               std::shared_ptr<RunProgress> progress = {}, LiveOutput* live = nullptr);

} // namespace brindle_compiler
