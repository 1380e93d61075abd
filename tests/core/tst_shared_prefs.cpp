/*
 * Checks the shared preferences store. It covers defaults on first use, values landing in an INI
 * file under the generic config folder, the recent-projects list's length and ordering, removal,
 * and that a refused write changes neither memory nor disk. init() clears the settings before each
 * case, and storeList() rebuilds a recent list by adding its paths in turn. onDisk() reads a copy
 * of the file through a fresh QSettings, so it sees what a restart would, not what this process
 * holds.
 */
#include "file_write_blocker.h"

#include "error.h"
#include "prefs/shared_prefs_handler.h"
#include "test_settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>

#include <functional>

namespace prefs = shared_prefs_handler;

namespace {

// Gives /p/1 up to /p/count, oldest first.
QStringList numbered(int count)
{
    QStringList paths;
    for (int i = 1; i <= count; ++i)
        paths << QString("/p/%1").arg(i);
    return paths;
}

// Whether the list could be stored as given; the caller checks, so a failure stops the test.
bool storeList(const QStringList& paths)
{
    test_settings::clear();
    for (const QString& path : paths)
        prefs::addPreviousProject(path);
    // Compares the read-back list with the input, so a list the store trims or reorders makes the
    // caller's check fail.
    return prefs::getPreviousProjects() == paths;
}

QString storePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Quillon/Quillon.ini";
}

// What a fresh start would read from the store's file, whatever this process keeps in memory.
QVariant onDisk(const QString& key)
{
    QTemporaryDir copyDir;
    const QString copy = copyDir.filePath("copy.ini");
    // A failed copy yields a marker text instead of an empty QVariant, so an unreadable store does
    // not look like an absent key.
    if (!QFile::copy(storePath(), copy))
        return QStringLiteral("<unreadable store>");
    return QSettings(copy, QSettings::IniFormat).value(key);
}

using Write = std::function<void()>;
using Read = std::function<QString()>;

} // namespace

// Registered so lambdas can be data columns.
Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(Read)

class SharedPrefsTest : public QObject {
    Q_OBJECT

public:
    // Qt Test calls this before the application object exists, so no case touches the real
    // settings.
    static void initMain() { test_settings::isolate(); }

private slots:
    void init() { test_settings::clear(); }

    void firstUseGivesDefaults()
    {
        QCOMPARE(prefs::getIsRemoteSelected(), false);
        QCOMPARE(prefs::getPreviousProjects(), QStringList());
        // The Java options default begins with a space.
        QCOMPARE(prefs::getJavaCompilationOptions(), QString(" -f pom.xml"));
        QCOMPARE(prefs::getTigerCompilationOptions(), QString("-ac --llvm-runtime-display -llvm-display"));
        QCOMPARE(prefs::getTigerPath(), QString(""));
    }

    void valuesPersistInTheUsersConfigFolder()
    {
        prefs::setIsRemoteSelected(true);
        prefs::setJavaCompilationOptions("");
        prefs::setTigerCompilationOptions("-x  -y");
        prefs::setTigerPath("/opt/tc");
        QCOMPARE(prefs::getIsRemoteSelected(), true);
        // A stored empty text is a value: the default no longer applies.
        QCOMPARE(prefs::getJavaCompilationOptions(), QString(""));
        QCOMPARE(prefs::getTigerCompilationOptions(), QString("-x  -y"));
        QCOMPARE(prefs::getTigerPath(), QString("/opt/tc"));

        // Read straight from the file, to show the values were written under these key names.
        const QSettings raw(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                + "/Quillon/Quillon.ini",
                            QSettings::IniFormat);
        QCOMPARE(raw.value("tigerPath").toString(), QString("/opt/tc"));
        QCOMPARE(raw.value("isRemoteSelected").toBool(), true);
    }

    void recentList_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("after");
        const QStringList ten = numbered(10);
        const QStringList eleven = numbered(11);
        QTest::newRow("first path") << QStringList() << "/p/1" << QStringList{"/p/1"};
        // Up to 11 paths are kept.
        QTest::newRow("11th path is kept") << ten << "/p/11" << eleven;
        // Adding a 12th drops /p/1, leaving /p/2 to /p/12.
        QTest::newRow("12th path drops the oldest") << eleven << "/p/12" << (numbered(12).mid(1));
        // Re-adding /p/5 takes it out of the middle and appends it, so the count stays 11.
        QTest::newRow("present path becomes the newest") << eleven << "/p/5"
                                                         << (eleven.mid(0, 4) + eleven.mid(5) << "/p/5");
        // A re-added path is moved, not counted as new, so a full list drops nothing.
        QTest::newRow("oldest path of full list moves to the end")
            << eleven << "/p/1" << (eleven.mid(1) << "/p/1");
        QTest::newRow("same path twice") << QStringList{"/p/a"} << "/p/a" << QStringList{"/p/a"};
        // Paths compare as exact text, so a case difference or a trailing slash makes a separate
        // entry.
        QTest::newRow("case differs") << QStringList{"/p/a"} << "/p/A" << QStringList{"/p/a", "/p/A"};
        QTest::newRow("trailing separator differs") << QStringList{"/p/a"} << "/p/a/" << QStringList{"/p/a", "/p/a/"};
    }

    void recentList()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, added);
        QFETCH(QStringList, after);
        QVERIFY(storeList(before));
        prefs::addPreviousProject(added);
        QCOMPARE(prefs::getPreviousProjects(), after);
    }

    void removingForgetsOnlyThatPath()
    {
        QVERIFY(storeList({"/p/a", "/p/b", "/p/c"}));
        // Removing a path that is not present leaves the list as it was.
        prefs::removePreviousProject("/p/x");
        QCOMPARE(prefs::getPreviousProjects(), (QStringList{"/p/a", "/p/b", "/p/c"}));
        prefs::removePreviousProject("/p/b");
        QCOMPARE(prefs::getPreviousProjects(), (QStringList{"/p/a", "/p/c"}));
        prefs::removePreviousProject("/p/a");
        prefs::removePreviousProject("/p/c");
        QCOMPARE(prefs::getPreviousProjects(), QStringList());
    }

    void failedWriteLeavesNoTrace_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<Write>("failingWrite");
        QTest::addColumn<Read>("read");
        QTest::addColumn<QString>("before");
        // A flag never written before, so its earlier value is the default false, read back as
        // "0".
        QTest::newRow("flag never stored") << "isRemoteSelected" << Write([] { prefs::setIsRemoteSelected(true); })
                                           << Read([] { return QString::number(prefs::getIsRemoteSelected()); })
                                           << "0";
        QTest::newRow("text stored before") << "tigerPath" << Write([] { prefs::setTigerPath("/opt/refused"); })
                                            << Read([] { return prefs::getTigerPath(); }) << "/opt/tc";
        QTest::newRow("recent projects") << "previousProjects"
                                         << Write([] { prefs::addPreviousProject("/p/refused"); })
                                         << Read([] { return prefs::getPreviousProjects().join(','); }) << "/p/a";
    }

    void failedWriteLeavesNoTrace()
    {
        QFETCH(QString, key);
        QFETCH(Write, failingWrite);
        QFETCH(Read, read);
        QFETCH(QString, before);
        // Stored first, so the text and list rows have an earlier value to fall back to.
        prefs::setTigerPath("/opt/tc");
        prefs::addPreviousProject("/p/a");
        // Taken before the blocked write, for comparison with the disk after the next good save.
        const QVariant storedBefore = onDisk(key);
        {
            // While the blocker lives, the store write is expected to throw an error naming the
            // store's path and "too large".
            FileWriteBlocker blocker;
            try {
                failingWrite();
                QFAIL("the write did not fail");
            } catch (const QuillonError& error) {
                QVERIFY2(error.message().contains(storePath()) && error.message().contains("too large"),
                         qPrintable(error.message()));
            }
            // The value this process reads must be unchanged too, not only the file.
            QCOMPARE(read(), before);
        }
        // The next save that works must not carry the refused value with it.
        prefs::setJavaCompilationOptions("-q");
        QCOMPARE(read(), before);
        QCOMPARE(onDisk(key), storedBefore);
        // Shows this save did reach the disk, so the unchanged key above is not just a missed
        // write.
        QCOMPARE(onDisk("javaCompilationOptions"), QVariant("-q"));
        QFile store(storePath());
        QVERIFY(store.open(QIODevice::ReadOnly));
        // The text and list rows' refused values both contain "refused", and the raw file must
        // hold neither.
        QVERIFY(!store.readAll().contains("refused"));
    }

    void includesProjectComparesExactText()
    {
        // Exact text match, so "/B" does not match "/b".
        QVERIFY(prefs::includesProject({"/a", "/b"}, "/b"));
        QVERIFY(!prefs::includesProject({"/a", "/b"}, "/B"));
        QVERIFY(!prefs::includesProject({}, "/a"));
    }
};

QTEST_GUILESS_MAIN(SharedPrefsTest)
#include "tst_shared_prefs.moc"
