#pragma once

#include "features/feature_type.h"
#include "features/run_progress.h"
#include "features/run_result.h"
#include "process/cancel_token.h"

#include <QCoro/QCoroTask>
#include <QStringList>

#include <memory>

// A runnable action of a tool chain. Features hold no state besides their type, so one object
// serves every project of its kind; everything a run needs comes from its arguments, the
// preferences and the disk at the time of the call.
class Feature {
public:
    explicit Feature(FeatureType type) : _type(type) {}
    virtual ~Feature() = default;
    Feature(const Feature&) = delete;
    Feature& operator=(const Feature&) = delete;

    FeatureType getType() const { return _type; }

    // Never throws: a failure ends the run with RunResult::failure. The caller keeps the
    // feature alive until the task completes; cancel (optional) stops the run, progress
    // (optional) hears of each stage as it begins.
    virtual QCoro::Task<RunResult> execute(QString rootPath,
                                           QStringList additionalArguments = {},
                                           std::shared_ptr<CancelToken> cancel = {},
                                           std::shared_ptr<RunProgress> progress = {}) const = 0;

private:
    FeatureType _type;
};
