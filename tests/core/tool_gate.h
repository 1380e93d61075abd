#pragma once

#include <QFile>
#include <QString>

#include <sys/stat.h>

// A named pipe a stand-in tool waits on, so a test decides when the tool goes on, without sleeping.
namespace tool_gate {

inline bool make(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Lets the tool that waits on the pipe go on.
inline bool open(const QString& path)
{
    QFile gate(path);
    return gate.open(QIODevice::WriteOnly) && gate.write("go\n") == 3;
}

} // namespace tool_gate
