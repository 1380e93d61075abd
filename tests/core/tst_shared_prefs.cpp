#include "prefs/shared_prefs_handler.h"

#include <QSettings>
#include <QTest>

namespace prefs = shared_prefs_handler;

namespace {

QStringList numbered(int count)
{
    QStringList paths;
    for (int i = 1; i <= count; ++i)
        paths << QString("/p/%1").arg(i);
    return paths;
}

void storeList(const QStringList& paths)
{
    QSettings(QSettings::IniFormat, QSettings::UserScope, "Quillon", "Quillon").clear();
    for (const QString& path : paths)
        prefs::addPreviousProject(path);
    QCOMPARE(prefs::getPreviousProjects(), paths);
}

} // namespace

class SharedPrefsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QSettings(QSettings::IniFormat, QSettings::UserScope, "Quillon", "Quillon").clear(); }

    void firstUseGivesDefaults()
    {
        QCOMPARE(prefs::getIsRemoteSelected(), false);
        QCOMPARE(prefs::getPreviousProjects(), QStringList());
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

        const QSettings raw(qEnvironmentVariable("XDG_CONFIG_HOME") + "/Quillon/Quillon.ini", QSettings::IniFormat);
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
        QTest::newRow("11th path is kept") << ten << "/p/11" << eleven;
        QTest::newRow("12th path drops the oldest") << eleven << "/p/12" << (numbered(12).mid(1));
        QTest::newRow("present path in full list stores nothing") << eleven << "/p/5" << eleven;
        QTest::newRow("oldest path of full list moves to the end")
            << eleven << "/p/1" << (eleven.mid(1) << "/p/1");
        QTest::newRow("same path twice") << QStringList{"/p/a"} << "/p/a" << QStringList{"/p/a"};
        QTest::newRow("case differs") << QStringList{"/p/a"} << "/p/A" << QStringList{"/p/a", "/p/A"};
        QTest::newRow("trailing separator differs") << QStringList{"/p/a"} << "/p/a/" << QStringList{"/p/a", "/p/a/"};
    }

    void recentList()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, added);
        QFETCH(QStringList, after);
        storeList(before);
        prefs::addPreviousProject(added);
        QCOMPARE(prefs::getPreviousProjects(), after);
    }

    void removingForgetsOnlyThatPath()
    {
        storeList({"/p/a", "/p/b", "/p/c"});
        prefs::removePreviousProject("/p/x");
        QCOMPARE(prefs::getPreviousProjects(), (QStringList{"/p/a", "/p/b", "/p/c"}));
        prefs::removePreviousProject("/p/b");
        QCOMPARE(prefs::getPreviousProjects(), (QStringList{"/p/a", "/p/c"}));
        prefs::removePreviousProject("/p/a");
        prefs::removePreviousProject("/p/c");
        QCOMPARE(prefs::getPreviousProjects(), QStringList());
    }

    void includesProjectComparesExactText()
    {
        QVERIFY(prefs::includesProject({"/a", "/b"}, "/b"));
        QVERIFY(!prefs::includesProject({"/a", "/b"}, "/B"));
        QVERIFY(!prefs::includesProject({}, "/a"));
    }
};

QTEST_GUILESS_MAIN(SharedPrefsTest)
#include "tst_shared_prefs.moc"
