#pragma once

#include <QObject>

// Lets whoever started a run stop it. The run's stages watch it: a running tool is killed
// together with everything it started, and no later stage begins.
class CancelToken : public QObject {
    Q_OBJECT
public:
    bool isCancelled() const { return _cancelled; }

    // Idempotent; only the first call emits cancelled().
    void cancel();

signals:
    void cancelled();

private:
    bool _cancelled = false;
};
