/*
 * Sets up the fake tools' PATH and log file for one test and undoes both afterwards. The log they
 * append to is parsed into one Start per line: tool, working folder, then the remaining
 * tab-separated fields as arguments. The plain text file helpers the tests share live here too.
 */
#include "fake_tools.h"

#include <QFile>

FakeTools::FakeTools() : _savedPath(qgetenv("PATH"))
{
    qputenv("QUILLON_FAKE_LOG", QFile::encodeName(_logDir.filePath("starts")));
    // The colon puts the fake folder ahead of every folder already on PATH, so a tool is found
    // there first.
    qputenv("PATH", QByteArray(QUILLON_TEST_FAKES) + ':' + _savedPath);
}

FakeTools::~FakeTools()
{
    qputenv("PATH", _savedPath);
    qunsetenv("QUILLON_FAKE_LOG");
}

QList<FakeTools::Start> FakeTools::starts() const
{
    QList<Start> starts;
    const QString log = readText(_logDir.filePath("starts"));
    // No log file yet means no tool has started, so the result is an empty list rather than an
    // error.
    if (log == u"<missing>")
        return starts;
    for (const QString& line : log.split(u'\n', Qt::SkipEmptyParts)) {
        QStringList fields = line.split(u'\t');
        starts.append({fields.takeFirst(), fields.takeFirst(), fields});
    }
    return starts;
}

QString FakeTools::path(const QString& tool)
{
    return QStringLiteral(QUILLON_TEST_FAKES "/") + tool;
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

void writeText(const QString& path, const QString& text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(text.toUtf8());
}
