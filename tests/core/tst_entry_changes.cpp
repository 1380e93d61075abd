/*
 * Tests entry_changes: renaming within a folder, moving entries to the desktop trash, and the path
 * containment check. Before each slot, init makes a new project folder under the home folder
 * holding src, Main.java and pom.xml. Replacing _dir destroys the previous QTemporaryDir, which
 * deletes its folder. Refusals are checked by message fragment, followed by a check that the three
 * entries are untouched. Trash results are found by walking the trash's files folder in the
 * private home set up for the test.
 */
#include "error.h"
#include "model/entry_changes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// QVERIFY returns only from this helper on failure, so the test slot itself carries on after a
// failed open.
void writeText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray readText(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as "<missing>", so a comparison fails with a readable
    // value rather than matching empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every path in the desktop's trash of the test's private home that ends with the name.
QStringList trashed(const QString& name)
{
    QStringList found;
    // Subdirectories are walked so that files inside a trashed folder, such as src/Util.java, are
    // found too. Matching on "/" plus the name keeps XMain.java from counting as Main.java.
    QDirIterator entries(QDir::homePath() + "/.local/share/Trash/files", QDir::AllEntries | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        if (path.endsWith(u'/' + name))
            found << path;
    }
    return found;
}

} // namespace

class EntryChangesTest : public QObject {
    Q_OBJECT

private:
    // Replaced on every init, so each slot starts from the same three entries.
    std::unique_ptr<QTemporaryDir> _dir;

private slots:
    void init()
    {
        // Inside the home folder, so the trash is the one on the same disk.
        _dir = std::make_unique<QTemporaryDir>(QDir::homePath() + "/project-XXXXXX");
        QVERIFY(_dir->isValid());
        QVERIFY(QDir(_dir->path()).mkdir("src"));
        writeText(_dir->filePath("Main.java"), "class Main {}");
        writeText(_dir->filePath("pom.xml"), "<project/>");
    }

    void renameMovesTheEntryWithinItsFolder_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("expected");
        QTest::newRow("file") << "Main.java" << "App.java" << "App.java";
        QTest::newRow("folder") << "src" << "source" << "source";
        // The new name is trimmed before use, so the entry ends up as App.java.
        QTest::newRow("spaces around the name") << "Main.java" << "  App.java " << "App.java";
        QTest::newRow("same name") << "Main.java" << "Main.java" << "Main.java";
    }

    void renameMovesTheEntryWithinItsFolder()
    {
        QFETCH(QString, entry);
        QFETCH(QString, newName);
        QFETCH(QString, expected);
        QCOMPARE(entry_changes::rename(_dir->filePath(entry), newName), _dir->filePath(expected));
        QVERIFY(QFileInfo::exists(_dir->filePath(expected)));
        QCOMPARE(QFileInfo::exists(_dir->filePath(entry)), entry == expected);
    }

    void renameRefusesWithoutTouchingAnything_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("reasonPart");
        QTest::newRow("clash with a file") << "Main.java" << "pom.xml" << "already exists";
        QTest::newRow("clash with a folder") << "Main.java" << "src" << "already exists";
        QTest::newRow("folder onto a file") << "src" << "pom.xml" << "already exists";
        QTest::newRow("empty") << "Main.java" << "  " << "Enter a name";
        // A name holding a slash is refused rather than treated as a move into src.
        QTest::newRow("a path") << "Main.java" << "src/Main.java" << "may not contain";
        // A missing source entry is reported with the system's "No such file" reason.
        QTest::newRow("missing entry") << "Gone.java" << "Other.java" << "No such file";
    }

    void renameRefusesWithoutTouchingAnything()
    {
        QFETCH(QString, entry);
        QFETCH(QString, newName);
        QFETCH(QString, reasonPart);
        try {
            entry_changes::rename(_dir->filePath(entry), newName);
            QFAIL("the rename was not refused");
        } catch (const QuillonError& error) {
            // On a mismatch, the full message is printed to show which reason was given.
            QVERIFY2(error.message().contains(reasonPart), qPrintable(error.message()));
        }
        // Whichever case refused, the two files keep their text and src stays a folder.
        QCOMPARE(readText(_dir->filePath("Main.java")), QByteArray("class Main {}"));
        QCOMPARE(readText(_dir->filePath("pom.xml")), QByteArray("<project/>"));
        QVERIFY(QFileInfo(_dir->filePath("src")).isDir());
    }

    void deletedEntriesCanBeFoundInTheTrash()
    {
        writeText(_dir->filePath("src/Util.java"), "class Util {}");
        entry_changes::moveToTrash(_dir->filePath("Main.java"));
        // src is trashed whole, together with Util.java written into it above.
        entry_changes::moveToTrash(_dir->filePath("src"));
        QVERIFY(!QFileInfo::exists(_dir->filePath("Main.java")));
        QVERIFY(!QFileInfo::exists(_dir->filePath("src")));
        const QStringList main = trashed("Main.java");
        QVERIFY2(!main.isEmpty(), "Main.java is not in the trash");
        // Reads one of the matches found in the trash to confirm the text survived the move.
        QCOMPARE(readText(main.last()), QByteArray("class Main {}"));
        QVERIFY(!trashed("Util.java").isEmpty());
    }

    void deletingWhatIsGoneSaysWhy()
    {
        try {
            entry_changes::moveToTrash(_dir->filePath("Gone.java"));
            QFAIL("nothing was refused");
        } catch (const QuillonError& error) {
            // The message names the full path and ends with the system's reason after the colon.
            QVERIFY2(error.message().startsWith("Cannot move " + _dir->filePath("Gone.java") + " to the trash: "),
                     qPrintable(error.message()));
        }
    }

    void atOrInside_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("inside");
        QTest::newRow("the entry") << "/p/src" << true;
        QTest::newRow("inside") << "/p/src/a/Main.java" << true;
        // /p/src2 starts with /p/src as text, so the check must stop at a path separator to return
        // false.
        QTest::newRow("sibling sharing the start") << "/p/src2/Main.java" << false;
        QTest::newRow("parent") << "/p" << false;
    }

    void atOrInside()
    {
        QFETCH(QString, path);
        QFETCH(bool, inside);
        QCOMPARE(entry_changes::isAtOrInside(path, "/p/src"), inside);
    }
};

QTEST_GUILESS_MAIN(EntryChangesTest)
#include "tst_entry_changes.moc"
