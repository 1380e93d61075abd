/*
 * Tests entry_creation::create, which makes a file or a folder from the name typed into the
 * add-file popup. Successful creation is checked with a padded name, and refusals are matched by a
 * fragment of the error message. Each refusal case also checks that an existing file named taken
 * keeps its bytes.
 */
#include "error.h"
#include "model/entry_creation.h"
#include "test_settings.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Registers FileType with Qt's meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(FileType)

// Making a new file or folder from what the user typed into the add-file popup.
class EntryCreationTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }

private slots:
    void creationMakesExactlyTheEntryAsked_data()
    {
        QTest::addColumn<FileType>("type");
        QTest::addColumn<bool>("folder");
        QTest::newRow("file") << FileType::file << false;
        QTest::newRow("folder") << FileType::folder << true;
    }

    void creationMakesExactlyTheEntryAsked()
    {
        QFETCH(FileType, type);
        QFETCH(bool, folder);
        QTemporaryDir dir;
        // The name is padded with spaces, and the entry must appear under the trimmed name
        // new.tig.
        entry_creation::create(type, dir.path(), "  new.tig ");
        const QFileInfo created(dir.filePath("new.tig"));
        QVERIFY(created.exists());
        QCOMPARE(created.isDir(), folder);
    }

    void creationRefusesWithAReason_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reasonPart");
        QTest::newRow("empty name") << "." << "  " << "Enter a name";
        QTest::newRow("existing entry") << "." << "taken" << "already exists";
        QTest::newRow("slash in name") << "." << "a/b" << "may not contain";
        // Covers a location that does not exist; the next row passes no location at all.
        QTest::newRow("missing location") << "missing" << "x" << "is not a folder";
        QTest::newRow("no location") << "" << "x" << "is not a folder";
    }

    void creationRefusesWithAReason()
    {
        QFETCH(QString, location);
        QFETCH(QString, name);
        QFETCH(QString, reasonPart);
        QTemporaryDir dir;
        {
            QFile taken(dir.filePath("taken"));
            QVERIFY(taken.open(QIODevice::WriteOnly));
            taken.write("keep me");
        }
        // An empty location becomes a null QString instead of the temporary folder's own path.
        const QString folder = location.isEmpty() ? QString() : dir.filePath(location);
        try {
            entry_creation::create(FileType::file, folder, name);
            QFAIL("the creation was not refused");
        } catch (const QuillonError& error) {
            QVERIFY2(error.message().contains(reasonPart), qPrintable(error.message()));
        }
        // Neither a clash nor any other refusal may overwrite or truncate taken.
        QFile taken(dir.filePath("taken"));
        QVERIFY(taken.open(QIODevice::ReadOnly));
        QCOMPARE(taken.readAll(), QByteArray("keep me"));
    }
};

QTEST_GUILESS_MAIN(EntryCreationTest)
#include "tst_entry_creation.moc"
