/*
 * End-to-end tests that run a Tiger project through BrindleExecute with cleared settings and then
 * read the project's output file. One test runs the template program and checks its printout and
 * the files left behind. The other runs a program with errors and maps the error output to source
 * lines with error_places.
 */
#include "output/error_places.h"
#include "output/output_lines.h"
#include "features/tiger/brindle_execute.h"
#include "model/project_service.h"
#include "output/file_utils.h"
#include "model/project_templates.h"
#include "../core/test_settings.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A Tiger project holding one main.tig, run as the Run button runs it.
struct TigerProject {
    QTemporaryDir dir;

    explicit TigerProject(const QByteArray& mainTig)
    {
        QFile source(dir.filePath("main.tig"));
        if (source.open(QIODevice::WriteOnly))
            source.write(mainTig);
    }

    RunResult run()
    {
        // The project is loaded on each run, after main.tig has been written.
        const std::shared_ptr<Project> project = ProjectService().load(dir.path());
        return QCoro::waitFor(BrindleExecute().execute(project->getRootNode().getPath(), {dir.filePath("main.tig")}));
    }

    QString output() const
    {
        QFile file(file_utils::outputFilePath(dir.path()));
        // A missing output file reads as an empty string, which then fails the comparisons.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

} // namespace

// The Run button with the default settings, where no compiler path is set: Quillon's own compiler,
// found beside the running executable, and the real clang.
class TigerLocalRunTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }

private slots:
    void init() { test_settings::clear(); }

    void templateProgramPrintsIntoTheOutput()
    {
        TigerProject tiger(project_templates::mainTig());
        const RunResult result = tiger.run();
        QVERIFY2(result.succeeded, qPrintable(result.error));
        QCOMPARE(tiger.output(), "Hello, World!");
        QVERIFY(QFile::exists(tiger.dir.filePath("exec")));
        QVERIFY(!QFile::exists(tiger.dir.filePath("a.ll")));
    }

    void rejectedProgramMarksItsLinesInTheGutter()
    {
        TigerProject tiger("let\n  var n: int := \"one\"\nin\n  print(n);\n  print(missing)\nend\n");
        QVERIFY(!tiger.run().succeeded);
        const QString output = tiger.output();
        QVERIFY2(output.contains("[ERROR] "), qPrintable(output));
        const error_places::ByFile places = error_places::fromOutput(OutputLines(output), tiger.dir.path());
        // The map is looked up with keyOf of the absolute main.tig path, the key that fromOutput
        // is expected to have produced.
        const QList<int> lines = places.value(error_places::keyOf(tiger.dir.filePath("main.tig"))).keys();
        QCOMPARE(lines, (QList<int>{1, 3, 4}));
    }
};

QTEST_GUILESS_MAIN(TigerLocalRunTest)
#include "tst_tiger_local_run.moc"
