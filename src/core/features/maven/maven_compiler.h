#pragma once

#include "features/run_result.h"
#include "process/cancel_token.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>

namespace maven_compiler {

// Runs "mvn <goal> -f <root>/pom.xml <additionalArguments...>" in this program's current folder.
// The output file is not touched; the result says whether Maven ran and succeeded.
QCoro::Task<RunResult> compile(QString rootPath, QString goal, QStringList additionalArguments,
                               std::shared_ptr<CancelToken> cancel);

} // namespace maven_compiler
