#pragma once

#include "features/feature.h"

// One Maven goal run against the project's pom.xml: clean, compile, install, package, test and
// dependency:tree differ only in the goal they pass.
class MavenGoalFeature : public Feature {
public:
    MavenGoalFeature(MavenFeature type, QString goal);

    const QString& getGoal() const { return _goal; }

    QCoro::Task<RunResult> execute(QString rootPath, QStringList additionalArguments = {},
                                   std::shared_ptr<CancelToken> cancel = {},
                                   std::shared_ptr<RunProgress> progress = {}) const override;

private:
    QString _goal;
};
