#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

// Sets environment variables for one test and restores the previous values when it ends, so
// a failing check cannot leak a setting into the next test.
class EnvGuard {
public:
    EnvGuard() = default;
    EnvGuard(const EnvGuard&) = delete;
    EnvGuard& operator=(const EnvGuard&) = delete;

    ~EnvGuard()
    {
        for (auto it = _saved.crbegin(); it != _saved.crend(); ++it) {
            if (it->second.isNull())
                qunsetenv(it->first.constData());
            else
                qputenv(it->first.constData(), it->second);
        }
    }

    void set(const QByteArray& name, const QByteArray& value)
    {
        _save(name);
        qputenv(name.constData(), value);
    }

    void unset(const QByteArray& name)
    {
        _save(name);
        qunsetenv(name.constData());
    }

private:
    void _save(const QByteArray& name)
    {
        _saved.append({name, qEnvironmentVariableIsSet(name.constData()) ? qgetenv(name.constData()) : QByteArray()});
    }

    QList<QPair<QByteArray, QByteArray>> _saved;
};
