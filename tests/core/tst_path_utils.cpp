/*
 * Tests how path_utils::getAbsolutePath shows a path under the home folder, which is taken from
 * the HOME variable, with "~" in the home's place. Each row sets or unsets HOME through an
 * EnvGuard before the call.
 */
#include "env_guard.h"
#include "model/path_utils.h"
#include "test_settings.h"

#include <QTest>

class PathUtilsTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }

private slots:
    void homeBecomesTilde_data()
    {
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("inside home") << QByteArray("/home/user") << "/home/user/work/p" << "~/work/p";
        QTest::newRow("home itself") << QByteArray("/home/user") << "/home/user" << "~";
        QTest::newRow("home with trailing slash") << QByteArray("/home/user/") << "/home/user/p" << "~/p";
        // The home must match whole path segments: /home/user is a string prefix of /home/user2,
        // yet that path is left unchanged.
        QTest::newRow("sibling sharing a prefix") << QByteArray("/home/user") << "/home/user2/p" << "/home/user2/p";
        QTest::newRow("home not leading") << QByteArray("/home/user") << "/mnt/home/user/p" << "/mnt/home/user/p";
        QTest::newRow("outside home") << QByteArray("/home/user") << "/tmp/p" << "/tmp/p";
        // A null QByteArray marks the row that unsets HOME, in which case the path comes back
        // unchanged.
        QTest::newRow("home unset") << QByteArray() << "/home/user/p" << "/home/user/p";
    }

    void homeBecomesTilde()
    {
        QFETCH(QByteArray, home);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        EnvGuard env;
        if (home.isNull())
            env.unset("HOME");
        else
            env.set("HOME", home);
        QCOMPARE(path_utils::getAbsolutePath(path), expected);
    }
};

QTEST_GUILESS_MAIN(PathUtilsTest)
#include "tst_path_utils.moc"
