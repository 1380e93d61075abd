#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Puts the stand-in tools of tests/fakes first on PATH for as long as it lives and collects what
// they record: one entry per start, holding the tool's name, its working folder and its arguments.
class FakeTools {
public:
    struct Start {
        QString tool;
        QString workingDirectory;
        QStringList arguments;
    };

    FakeTools();
    ~FakeTools();

    QList<Start> starts() const;
    static QString path(const QString& tool);

private:
    QTemporaryDir _logDir;
    QByteArray _savedPath;
};

// Reads a whole file as UTF-8; "<missing>" when it cannot be read.
QString readText(const QString& path);
void writeText(const QString& path, const QString& text);
