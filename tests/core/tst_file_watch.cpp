/*
 * Tests FileWatch, which emits fileChanged with the watched path when that file changes. Changes
 * are made by shell commands that runShell runs in the temporary folder. QSignalSpy::wait spins
 * the event loop until the signal arrives or its default timeout of five seconds passes. setFiles
 * gives the whole list of watched paths; a later call replaces the earlier list.
 */
#include "file_bytes.h"
#include "editing/file_watch.h"
#include "outside_change.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class FileWatchTest : public QObject {
    Q_OBJECT

private slots:
    void seesEachKindOfChangeAndKeepsWatching_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("written") << "printf 'written' > a.txt";
        // The mv puts a new inode under the same name, so the watch must follow the path and not
        // the original file.
        QTest::newRow("replaced by a rename") << "printf 'renamed' > a.tmp && mv a.tmp a.txt";
        // After the file is deleted, the write below recreates it at the same path.
        QTest::newRow("deleted") << "rm a.txt";
    }

    void seesEachKindOfChangeAndKeepsWatching()
    {
        QFETCH(QString, change);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.txt");
        writeBytes(path, "first");
        FileWatch watch;
        watch.setFiles({path});
        QSignalSpy changed(&watch, &FileWatch::fileChanged);

        runShell(dir.path(), change);
        QVERIFY(changed.wait());
        QCOMPARE(changed.last().at(0).toString(), path);

        // The same path is still followed, whatever became of the file it named.
        changed.clear();
        // A second change after the first proves the watch was set up again, even after a rename
        // or delete.
        runShell(dir.path(), "printf 'again, longer' > a.txt");
        QVERIFY(changed.wait());
        QCOMPARE(changed.last().at(0).toString(), path);
    }

    void otherFilesOfTheFolderAreNotReported()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("a.txt");
        writeBytes(path, "first");
        FileWatch watch;
        watch.setFiles({path});
        QSignalSpy changed(&watch, &FileWatch::fileChanged);

        // The folder's events for b.txt come before those for a.txt.
        runShell(dir.path(), "printf 'b' > b.txt && rm b.txt && printf 'changed' > a.txt");
        QVERIFY(changed.wait());
        // Every signal must carry a.txt's path; events for b.txt in the same folder are dropped.
        for (const QList<QVariant>& signal : changed)
            QCOMPARE(signal.at(0).toString(), path);
    }

    void filesNoLongerWatchedAreNotReported()
    {
        QTemporaryDir dir;
        writeBytes(dir.filePath("a.txt"), "a");
        writeBytes(dir.filePath("b.txt"), "b");
        FileWatch watch;
        watch.setFiles({dir.filePath("a.txt"), dir.filePath("b.txt")});
        // This call replaces the earlier list, so only b.txt is still watched.
        watch.setFiles({dir.filePath("b.txt")});
        QSignalSpy changed(&watch, &FileWatch::fileChanged);

        runShell(dir.path(), "printf 'changed' > a.txt && printf 'changed' > b.txt");
        QVERIFY(changed.wait());
        // Any signal for a.txt would fail here.
        for (const QList<QVariant>& signal : changed)
            QCOMPARE(signal.at(0).toString(), dir.filePath("b.txt"));
    }
};

QTEST_GUILESS_MAIN(FileWatchTest)
#include "tst_file_watch.moc"
