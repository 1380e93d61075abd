#pragma once

#include <QProcess>
#include <QString>
#include <QTest>

// Another program changes files under the folder, as a build, a formatter or a checkout would.
inline void runShell(const QString& folder, const QString& script)
{
    QProcess shell;
    shell.setWorkingDirectory(folder);
    shell.start("sh", {"-c", script});
    QVERIFY(shell.waitForFinished());
    QCOMPARE(shell.exitCode(), 0);
}
