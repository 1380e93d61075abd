/*
 * Checks SourceAnalysis on one fixed program with an import, asking at line.column places for
 * hover text, definitions and uses. The imported file is served from memory beside the main file's
 * path, so the import of "shapes.tig" resolves relative to project/main.tig. A last test shows an
 * imported file's diagnostic reported at the import line of the main file.
 */
#include "memory_file_loader.h"
#include "source_analysis.h"

#include <QTest>

using namespace tiger;

namespace {

// The program the questions are asked about; the tables name places in it as line.column.
const char* const program = "let\n"                                               // 1
                            "  import \"shapes.tig\"\n"                           // 2
                            "  type list = {head: int, tail: list}\n"             // 3
                            "  var x := 1\n"                                      // 4
                            "  function f(a: int, s: string): list =\n"           // 5
                            "    let var x := \"inner\" in print(s); nil end\n"   // 6
                            "in\n"                                                // 7
                            "  x := x + area(square {side = 2});\n"               // 8
                            "  f(x, \"y\")\n"                                     // 9
                            "end\n";                                              // 10

// Built fresh for each test, so no test sees files another one added.
MemoryFileLoader libraries()
{
    return {{"project/shapes.tig", "type square = {side: int}\n"
                                   "function area(s: square): int = s.side * s.side\n"}};
}

SourcePosition at(const QString& place)
{
    const QStringList parts = place.split('.');
    return {parts[0].toInt(), parts[1].toInt()};
}

QString text(const SourceRange& range)
{
    return QString::fromStdString(formatLocation(range));
}

} // namespace

class SourceAnalysisTest : public QObject {
    Q_OBJECT

private slots:
    void hoverNamesWhatIsThere_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("hover");
        // 3.8 is on list in its declaration, 3.33 on list as the tail field's type and 3.22 on
        // int.
        QTest::newRow("record type at its declaration") << "3.8" << "type list = {head: int, tail: list}";
        QTest::newRow("record type in a field") << "3.33" << "type list = {head: int, tail: list}";
        QTest::newRow("built-in type") << "3.22" << "type int";
        // 8.3 is the outer x being assigned; 6.13 is the inner x that shadows it inside f.
        QTest::newRow("outer variable") << "8.3" << "x: int";
        QTest::newRow("shadowing inner variable") << "6.13" << "x: string";
        QTest::newRow("function") << "9.3" << "f(a: int, s: string): list";
        QTest::newRow("parameter use") << "6.35" << "s: string";
        QTest::newRow("library procedure") << "6.30" << "print(s: string)";
        // 8.13 falls inside area and 8.18 inside square, both from shapes.tig.
        QTest::newRow("imported function") << "8.13" << "area(s: square): int";
        QTest::newRow("imported type") << "8.18" << "type square = {side: int}";
        // 8.5 is on the := operator and 1.2 inside let; neither gets hover text.
        QTest::newRow("nothing there") << "8.5" << "";
        QTest::newRow("keyword") << "1.2" << "";
    }

    void hoverNamesWhatIsThere()
    {
        QFETCH(QString, place);
        QFETCH(QString, hover);
        MemoryFileLoader loader = libraries();
        const SourceAnalysis analysis("project/main.tig", program, loader);
        // No diagnostics, so every hover is answered from a fully checked program.
        QVERIFY(analysis.getDiagnostics().empty());
        const std::optional<std::string> found = analysis.getHoverText(at(place));
        // value_or("") lets the empty rows compare equal when no hover is given.
        QCOMPARE(QString::fromStdString(found.value_or("")), hover);
    }

    void definitionAndUsesFollowBinding_data()
    {
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QStringList>("uses");
        // 8.8 is the right-hand x; the declaration at 4.7 is among its uses and the inner x at
        // 6.13 is not. A one-letter name prints with no column range.
        QTest::newRow("outer x, not the inner one")
            << "8.8" << "project/main.tig:4.7" << QStringList{"4.7", "8.3", "8.8", "9.5"};
        QTest::newRow("inner x") << "6.13" << "project/main.tig:6.13" << QStringList{"6.13"};
        QTest::newRow("type in its own field") << "3.33" << "project/main.tig:3.8-11"
                                                << QStringList{"3.8-11", "3.33-36", "5.34-37"};
        // area is defined at 2.10-13 of shapes.tig, yet only its use in the main file is listed.
        QTest::newRow("into an imported file") << "8.14" << "project/shapes.tig:2.10-13" << QStringList{"8.12-15"};
    }

    void definitionAndUsesFollowBinding()
    {
        QFETCH(QString, place);
        QFETCH(QString, definition);
        QFETCH(QStringList, uses);
        MemoryFileLoader loader = libraries();
        const SourceAnalysis analysis("project/main.tig", program, loader);
        const std::optional<SourceLocation> found = analysis.getDefinition(at(place));
        QVERIFY(found);
        QCOMPARE(QString::fromStdString(found->path) + ":" + text(found->range), definition);
        QStringList foundUses;
        for (const SourceRange& use : analysis.getUses(at(place)))
            foundUses << text(use);
        QCOMPARE(foundUses, uses);
    }

    void libraryNamesHaveNoDefinition()
    {
        MemoryFileLoader loader = libraries();
        const SourceAnalysis analysis("project/main.tig", program, loader);
        // print has hover text (6.30 in the hover table) but no definition in any file.
        QVERIFY(!analysis.getDefinition(at("6.30")));
    }

    void diagnosticsOfImportsShowAtTheImport()
    {
        MemoryFileLoader loader{{"p/lib.tig", "var y: int := \"s\"\n"}};
        const SourceAnalysis analysis("p/main.tig", "let\n  import \"lib.tig\"\nin\n  y + \"t\"\nend\n", loader);
        const std::vector<Diagnostic> shown = analysis.getDiagnostics();
        // One error inside lib.tig and one in main.tig, no more.
        QCOMPARE(shown.size(), std::size_t(2));
        // 2.3-18 spans the whole import line; the message carries the imported file's own path and
        // place.
        QCOMPARE(text(shown[0].range), QString("2.3-18"));
        QCOMPARE(QString::fromStdString(shown[0].message), QString("p/lib.tig:1.15-17: expected int, found string"));
        // 4.7-9 is the "t" literal, in the main file, which has id 0.
        QCOMPARE(text(shown[1].range), QString("4.7-9"));
        QCOMPARE(shown[1].range.file, FileId(0));
    }
};

QTEST_APPLESS_MAIN(SourceAnalysisTest)
#include "tst_source_analysis.moc"
