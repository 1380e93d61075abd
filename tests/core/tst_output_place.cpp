/*
 * Tests output_place. findAll picks file places out of one output line, and resolve turns a
 * place's path into a file inside the project or into a problem message. Each found place is
 * flattened to one string of path, line, column, start offset and length within the line, so a
 * row's expected list compares in one step. resolve runs against a real temporary project that
 * holds a source file, a folder named like a source file, and a file just outside the root.
 */
#include "output/output_place.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class OutputPlaceTest : public QObject {
    Q_OBJECT

private slots:
    void placesAreReadFromEachToolsLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("places"); // path:line:column@start+length

        // Start 8 skips "[ERROR] "; length 15 covers "main.tig:4.9-12" and stops before the colon
        // after the range.
        QTest::newRow("tiger range on one line")
            << "[ERROR] main.tig:4.9-12: type mismatch" << QStringList{"main.tig:4:9@8+15"};
        QTest::newRow("tiger range over lines")
            << "[ERROR] /p/main.tig:4.9-6.3: x" << QStringList{"/p/main.tig:4:9@8+19"};
        // Without a column the column is reported as 1; length 14 spans "src/main.tig:4".
        QTest::newRow("tiger line only") << "[ERROR] src/main.tig:4: syntax error" << QStringList{"src/main.tig:4:1@8+14"};
        QTest::newRow("tiger runtime error")
            << "[ERROR] main.tig:4.9: runtime error: nil record" << QStringList{"main.tig:4:9@8+12"};
        QTest::newRow("maven and javac")
            << "[ERROR] /p/src/Main.java:[5,9] cannot find symbol" << QStringList{"/p/src/Main.java:5:9@8+22"};
        QTest::newRow("absolute path with spaces")
            << "[ERROR] /home/me/My Projects/x/main.tig:2.3: x" << QStringList{"/home/me/My Projects/x/main.tig:2:3@8+35"};
        // Offsets count from the line start: "b.tig" begins at 10, after "[ERROR] x ", and "a.tig"
        // at 25, after "b.tig:3.1: and ".
        QTest::newRow("two places")
            << "[ERROR] x b.tig:3.1: and a.tig:7:" << QStringList{"b.tig:3:1@10+9", "a.tig:7:1@25+7"};
        QTest::newRow("at the very end") << "see a.tig:7" << QStringList{"a.tig:7:1@4+7"};
        QTest::newRow("line zero is no place") << "[ERROR] a.tig:0: x" << QStringList{};
        QTest::newRow("a bare name is no place") << "[ERROR] a.tig is wrong" << QStringList{};
        // In these rows only .tig and .java names become places; pom.xml with a line number yields
        // nothing.
        QTest::newRow("other files are no places") << "[ERROR] pom.xml:3:" << QStringList{};
        QTest::newRow("a version is no column") << "[INFO] a.tig:3.1.2 x" << QStringList{};
    }

    void placesAreReadFromEachToolsLines()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, places);
        QStringList found;
        for (const OutputPlace& place : output_place::findAll(line))
            found << QString("%1:%2:%3@%4+%5").arg(place.path).arg(place.line).arg(place.column).arg(place.start).arg(place.length);
        QCOMPARE(found, places);
    }

    void placesLeadIntoTheProjectOnly_data()
    {
        QTest::addColumn<QString>("path"); // ROOT stands for the project root
        QTest::addColumn<QString>("file"); // relative to the root, empty when refused
        QTest::addColumn<QString>("problem");

        QTest::newRow("relative") << "src/main.tig" << "src/main.tig" << "";
        QTest::newRow("absolute inside") << "ROOT/src/main.tig" << "src/main.tig" << "";
        QTest::newRow("dot segments") << "src/../src/main.tig" << "src/main.tig" << "";
        QTest::newRow("missing") << "gone.tig" << "" << "Cannot open ROOT/gone.tig: no such file.";
        QTest::newRow("outside by dots") << "../main.tig" << "" << "Cannot open ROOTPARENT/main.tig: it is outside the project.";
        QTest::newRow("outside, absolute") << "/etc/x.tig" << "" << "Cannot open /etc/x.tig: it is outside the project.";
        QTest::newRow("a folder is no file") << "src.tig" << "" << "Cannot open ROOT/src.tig: no such file.";
    }

    void placesLeadIntoTheProjectOnly()
    {
        QFETCH(QString, path);
        QFETCH(QString, file);
        QFETCH(QString, problem);
        QTemporaryDir parent;
        const QString root = parent.filePath("project");
        // src.tig is made a folder so that a place naming it must be refused as no file.
        QVERIFY(QDir().mkpath(root + "/src") && QDir().mkpath(root + "/src.tig"));
        QFile source(root + "/src/main.tig");
        QVERIFY(source.open(QIODevice::WriteOnly));
        source.close();
        // A real main.tig next to the project makes "../main.tig" exist, so its refusal comes from
        // lying outside, not from being missing.
        QFile(parent.filePath("main.tig")).open(QIODevice::WriteOnly);

        OutputPlace place;
        place.path = QString(path).replace("ROOT", root);
        const PlaceTarget target = output_place::resolve(place, root);
        // A refused place has a null filePath; an accepted one is the root joined with the
        // relative path, dot segments removed.
        QCOMPARE(target.filePath, file.isEmpty() ? QString() : root + "/" + file);
        // ROOTPARENT is replaced before ROOT because ROOT is its prefix; the other order would
        // leave "PARENT" after the root path.
        QCOMPARE(target.problem, QString(problem).replace("ROOTPARENT", parent.path()).replace("ROOT", root));
    }
};

QTEST_GUILESS_MAIN(OutputPlaceTest)
#include "tst_output_place.moc"
