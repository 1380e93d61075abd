/*
 * Table-driven tests for two helpers. line_target::parse turns text typed into a go-to-line box
 * into a line and column, or nothing. tab_titles::distinct adds to clashing file names just enough
 * of their folders to tell them apart.
 */
#include "editing/line_target.h"
#include "editing/tab_titles.h"

#include <QtTest>

using Target = std::optional<LineTarget>;
// Registering the optional type lets addColumn and QFETCH carry it.
Q_DECLARE_METATYPE(Target)

class EditingPlacesTest : public QObject {
    Q_OBJECT
private slots:
    void goToLineReadsLineAndColumn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Target>("target");
        // A bare line number goes to column 1.
        QTest::newRow("line") << "12" << Target(LineTarget{12, 1});
        QTest::newRow("line and column") << "12:5" << Target(LineTarget{12, 5});
        QTest::newRow("spaces") << " 12 : 5 " << Target(LineTarget{12, 5});
        // Only plain positive digits count: zero, signs, empty parts, extra colons and words all
        // give no target.
        QTest::newRow("zero") << "0" << Target();
        QTest::newRow("negative") << "-3" << Target();
        QTest::newRow("plus sign") << "+3" << Target();
        QTest::newRow("empty column") << "4:" << Target();
        QTest::newRow("two colons") << "4:5:6" << Target();
        QTest::newRow("words") << "ten" << Target();
        QTest::newRow("empty") << "" << Target();
    }

    void goToLineReadsLineAndColumn()
    {
        QFETCH(QString, typed);
        QFETCH(Target, target);
        QCOMPARE(line_target::parse(typed), target);
    }

    void sameNamesShowTheFoldersThatTellThemApart_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("different names") << QStringList{"/p/src/A.java", "/p/src/B.java"}
                                         << QStringList{"A.java", "B.java"};
        QTest::newRow("nearest folder differs")
            << QStringList{"/p/shop/Main.java", "/p/admin/Main.java", "/p/Other.java"}
            << QStringList{"Main.java \u2014 shop", "Main.java \u2014 admin", "Other.java"};
        // When the nearest folders match, more are added until the paths differ, here a/src
        // against b/src.
        QTest::newRow("nearest folder shared")
            << QStringList{"/p/a/src/Main.java", "/p/b/src/Main.java"}
            << QStringList{"Main.java \u2014 a/src", "Main.java \u2014 b/src"};
        QTest::newRow("one above the other")
            << QStringList{"/p/Main.java", "/p/shop/Main.java"}
            << QStringList{"Main.java \u2014 p", "Main.java \u2014 shop"};
        // Only clashing names get folders, and each gets as many as it needs to differ: c needs
        // one, a and b need two.
        QTest::newRow("three, two alike nearby")
            << QStringList{"/x/a/src/M.tig", "/x/b/src/M.tig", "/x/c/M.tig"}
            << QStringList{"M.tig \u2014 a/src", "M.tig \u2014 b/src", "M.tig \u2014 c"};
    }

    void sameNamesShowTheFoldersThatTellThemApart()
    {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, titles);
        QCOMPARE(tab_titles::distinct(paths), titles);
    }
};

QTEST_GUILESS_MAIN(EditingPlacesTest)
#include "tst_editing_places.moc"
