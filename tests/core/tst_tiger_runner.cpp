/*
 * Qt tests that run Tiger projects through BrindleExecute and BrindleCompile with FakeTools. Each
 * test sets environment variables that the fakes read and builds a temporary project holding one
 * main.tig. It then awaits the coroutine with QCoro::waitFor and checks the tools started, the
 * status stages, the project's output file and which build files remain. initMain isolates
 * settings once, and init clears them and points the Tiger path at the fake tigerc before every
 * test. One test uses a real clang when one is installed and skips otherwise.
 */
#include "env_guard.h"
#include "fake_tools.h"
#include "features/feature_catalogues.h"
#include "features/tiger/brindle_compile.h"
#include "features/tiger/brindle_execute.h"
#include "model/project_service.h"
#include "output/file_utils.h"
#include "prefs/shared_prefs_handler.h"
#include "run/run_status_text.h"
#include "test_settings.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Writes a one-line main.tig into a temporary directory and loads it as a project; the directory
// and its files go away when the struct goes out of scope.
struct TigerProject {
    QTemporaryDir dir;
    std::shared_ptr<Project> project;

    TigerProject()
    {
        writeText(dir.filePath("main.tig"), "print(\"Hello, World!\")");
        project = ProjectService().load(dir.path());
    }

    // Paths come from the loaded project's root node, the same value the tests pass to execute.
    QString root() const { return project->getRootNode().getPath(); }
    QString source() const { return root() + "/main.tig"; }
    // Reads the file that file_utils names as the output for this root; the tests expect both
    // error lines and the program's printout there.
    QString output() const { return readText(file_utils::outputFilePath(root())); }
    bool has(const QString& name) const { return QFileInfo::exists(root() + "/" + name); }
};

} // namespace

class TigerRunnerTest : public QObject {
    Q_OBJECT

public:
    // Qt calls initMain before the application object exists, so settings are isolated once for
    // the whole run.
    static void initMain() { test_settings::isolate(); }

private slots:
    void init()
    {
        test_settings::clear();
        // Every test starts with the fake tigerc as the compiler; missingCompilerIsReported
        // replaces it.
        shared_prefs_handler::setTigerPath(FakeTools::path("tigerc"));
    }

    void tigerProjectsShareOneCatalogue()
    {
        TigerProject tiger;
        // Addresses are compared, so the project's first aspect must refer to the one shared
        // catalogue and not to a copy of it.
        QCOMPARE(&tiger.project->getAspects()[0].getFeatures(), &feature_catalogues::brindleFeatures());
    }

    // The status beside the Run button shows these stages, and the exit code of the tool that failed.
    void executeReportsItsStagesAndTheFailingExitCode_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QStringList>("stages");
        QTest::addColumn<int>("exitCode"); // 0: none
        const QStringList all{"compiling main.tig", "linking exec", "running exec"};
        QTest::newRow("success") << QByteArray() << all << 0;
        // Setting a FAKE_*_EXIT variable to "2" makes that tool exit with 2. The stages stop at
        // the failing tool, except when the built program fails, because by then all three stages
        // were entered.
        QTest::newRow("compiler fails") << QByteArray("FAKE_TIGERC_EXIT") << all.mid(0, 1) << 2;
        QTest::newRow("clang fails") << QByteArray("FAKE_CLANG_EXIT") << all.mid(0, 2) << 2;
        QTest::newRow("program fails") << QByteArray("FAKE_EXEC_EXIT") << all << 2;
    }

    void executeReportsItsStagesAndTheFailingExitCode()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QStringList, stages);
        QFETCH(int, exitCode);
        FakeTools fakes;
        EnvGuard env;
        // An empty name means no tool is told to fail.
        if (!variable.isEmpty())
            env.set(variable, "2");
        TigerProject tiger;
        auto progress = std::make_shared<RunProgress>();
        QStringList entered;
        connect(progress.get(), &RunProgress::stageEntered, this, [&](const RunStage& stage) {
            // section keeps only the text before the first " · ", which names the stage.
            entered << run_status_text::running(stage, {}).section(" · ", 0, 0);
        });
        const RunResult result =
            QCoro::waitFor(BrindleExecute().execute(tiger.root(), {tiger.source()}, {}, progress));
        QCOMPARE(entered, stages);
        QCOMPARE(result.succeeded, exitCode == 0);
        // A result without an exit code counts as 0 here, so success matches the rows that give 0.
        QCOMPARE(result.exitCode.value_or(0), exitCode);
    }

    void executeCompilesBuildsRunsAndCleansUp_data()
    {
        QTest::addColumn<QVariant>("options"); // absent: the default applies
        QTest::addColumn<QStringList>("leadingArguments");
        // With no saved options the compiler gets these three flags before the source path.
        QTest::newRow("default") << QVariant() << QStringList{"-ac", "--llvm-runtime-display", "-llvm-display"};
        // The row expects options split at each single space, so two spaces leave an empty
        // argument between them.
        QTest::newRow("double space keeps an empty argument") << QVariant("-ac  -x") << QStringList{"-ac", "", "-x"};
        // An empty option string still gives one empty argument rather than none.
        QTest::newRow("empty options") << QVariant("") << QStringList{""};
    }

    void executeCompilesBuildsRunsAndCleansUp()
    {
        QFETCH(QVariant, options);
        QFETCH(QStringList, leadingArguments);
        if (options.isValid())
            shared_prefs_handler::setTigerCompilationOptions(options.toString());
        FakeTools fakes;
        TigerProject tiger;

        const RunResult result = QCoro::waitFor(BrindleExecute().execute(tiger.root(), {tiger.source()}));

        QVERIFY2(result.succeeded, qPrintable(result.error));
        const auto starts = fakes.starts();
        // Exactly two starts are recorded, compiler then linker, although the built program also
        // runs, as the output check below shows.
        QCOMPARE(starts.size(), 2);
        QCOMPARE(starts[0].tool, QString("tigerc"));
        QCOMPARE(starts[0].arguments, leadingArguments + QStringList{tiger.source()});
        // The compiler runs in the process's current directory, not the project root;
        // canonicalPath resolves any links in it.
        QCOMPARE(starts[0].workingDirectory, QDir::current().canonicalPath());
        QCOMPARE(starts[1].tool, QString("clang"));
        // clang gets -m32 and builds a 32-bit program from a.ll in the project root.
        QCOMPARE(starts[1].arguments, (QStringList{"-m32", tiger.root() + "/a.ll", "-o", tiger.root() + "/exec"}));
        // The program built from a.ll prints that IR: the compiler's output went through unchanged.
        QCOMPARE(tiger.output(), "IR of " + tiger.source() + "\n");
        // execute deletes a.ll after the build but keeps exec.
        QVERIFY(!tiger.has("a.ll"));
        QVERIFY(tiger.has("exec"));
    }

    void compileLeavesItsFilesAndTheOutputAlone()
    {
        FakeTools fakes;
        TigerProject tiger;
        // An earlier output is written first, to show that compiling alone leaves it unchanged.
        file_utils::writeOutput("previous", tiger.root());
        QVERIFY(QCoro::waitFor(BrindleCompile().execute(tiger.root(), {tiger.source()})).succeeded);
        // Unlike execute, compile keeps a.ll.
        QCOMPARE(readText(tiger.root() + "/a.ll"), "IR of " + tiger.source() + "\n");
        QVERIFY(tiger.has("exec"));
        QCOMPARE(tiger.output(), QString("previous"));
    }

    // A cloned project can hold a.ll and exec as links into the user's home: the build replaces
    // the links with files of its own and leaves their targets alone.
    void buildNeverWritesThroughLinks_data()
    {
        QTest::addColumn<bool>("execute");
        QTest::newRow("compile") << false;
        QTest::newRow("execute") << true;
    }

    void buildNeverWritesThroughLinks()
    {
        QFETCH(bool, execute);
        FakeTools fakes;
        TigerProject tiger;
        QTemporaryDir home;
        writeText(home.filePath("profile"), "precious");
        // a.ll points to a file that does not exist yet and exec to an existing one in home, so
        // writing through either would create or change a file there.
        QVERIFY(QFile::link(home.filePath("not-yet"), tiger.root() + "/a.ll"));
        QVERIFY(QFile::link(home.filePath("profile"), tiger.root() + "/exec"));

        const RunResult result = QCoro::waitFor(execute ? BrindleExecute().execute(tiger.root(), {tiger.source()})
                                                        : BrindleCompile().execute(tiger.root(), {tiger.source()}));

        QVERIFY2(result.succeeded, qPrintable(result.error));
        QCOMPARE(readText(home.filePath("profile")), QString("precious"));
        // The dangling target must still be absent, so a.ll was replaced rather than written
        // through.
        QVERIFY(!QFileInfo::exists(home.filePath("not-yet")));
        QVERIFY(!QFileInfo(tiger.root() + "/exec").isSymLink());
        QCOMPARE(QFileInfo(tiger.root() + "/a.ll").isSymLink(), false);
        // a.ll remains only after compile, because execute removes it.
        QCOMPARE(tiger.has("a.ll"), !execute);
    }

    void failedRunsSayWhyAndNeverRunAStaleProgram_data()
    {
        QTest::addColumn<QByteArrayList>("environment");
        QTest::addColumn<QStringList>("additionalArguments"); // "SOURCE" stands for main.tig
        QTest::addColumn<QString>("expected");                // "SOURCE" likewise
        // The compiler's command shows the full path of the fake tigerc, while clang appears by
        // name and the program by its ROOT path.
        QTest::newRow("compiler fails")
            << QByteArrayList{"FAKE_TIGERC_EXIT", "1", "FAKE_TIGERC_STDERR", "main.tig:1: syntax error"}
            << QStringList{"SOURCE"}
            << QString("[ERROR] \"%1 -ac --llvm-runtime-display -llvm-display SOURCE\" exited with code 1.\n"
                       "[ERROR] main.tig:1: syntax error\n")
                   .arg(FakeTools::path("tigerc"));
        QTest::newRow("clang fails") << QByteArrayList{"FAKE_CLANG_EXIT", "1"} << QStringList{"SOURCE"}
                                     << "[ERROR] \"clang -m32 ROOT/a.ll -o ROOT/exec\" exited with code 1.\n"
                                        "[ERROR] clang: error: linker command failed\n";
        // The program's own printout comes before the error lines.
        QTest::newRow("program fails")
            << QByteArrayList{"FAKE_EXEC_EXIT", "3", "FAKE_EXEC_STDERR", "division by zero"} << QStringList{"SOURCE"}
            << "IR of SOURCE\n[ERROR] \"ROOT/exec\" exited with code 3.\n[ERROR] division by zero\n";
        QTest::newRow("no source file") << QByteArrayList{} << QStringList{}
                                        << "[ERROR] No Tiger source file was given to run.\n";
    }

    void failedRunsSayWhyAndNeverRunAStaleProgram()
    {
        QFETCH(QByteArrayList, environment);
        QFETCH(QStringList, additionalArguments);
        QFETCH(QString, expected);
        FakeTools fakes;
        EnvGuard env;
        // environment holds name and value pairs, so the loop steps by two.
        for (qsizetype i = 0; i < environment.size(); i += 2)
            env.set(environment[i], environment[i + 1]);
        TigerProject tiger;
        // An executable exec from an earlier build is planted here. No expected output contains
        // its echo, so a failed build must not run it.
        writeText(tiger.root() + "/exec", "#!/bin/sh\necho output of an earlier build\n");
        // ExeOwner is added to the existing permissions so the old script could run if anything
        // started it.
        QFile::setPermissions(tiger.root() + "/exec", QFile::permissions(tiger.root() + "/exec") | QFile::ExeOwner);
        // The placeholders become real paths only now that the temporary project exists.
        additionalArguments.replaceInStrings("SOURCE", tiger.source());

        const RunResult result = QCoro::waitFor(BrindleExecute().execute(tiger.root(), additionalArguments));

        QVERIFY(!result.succeeded);
        QCOMPARE(tiger.output(), expected.replace("SOURCE", tiger.source()).replace("ROOT", tiger.root()));
        QVERIFY(!tiger.has("a.ll"));
    }

    void missingCompilerIsReported_data()
    {
        QTest::addColumn<QString>("compilerPath");
        QTest::addColumn<QString>("expectedStart");
        QTest::newRow("wrong path") << "/no/such/tigerc" << "[ERROR] Cannot start \"/no/such/tigerc\"";
    }

    void missingCompilerIsReported()
    {
        QFETCH(QString, compilerPath);
        QFETCH(QString, expectedStart);
        // Replaces the fake path from init with one that does not exist.
        shared_prefs_handler::setTigerPath(compilerPath);
        TigerProject tiger;
        QVERIFY(!QCoro::waitFor(BrindleExecute().execute(tiger.root(), {tiger.source()})).succeeded);
        // Only the start of the message is checked; the whole output is printed if the check
        // fails.
        QVERIFY2(tiger.output().startsWith(expectedStart), qPrintable(tiger.output()));
    }

    void realClangBuildsA32BitProgram()
    {
        const QString clang = QStandardPaths::findExecutable("clang");
        if (clang.isEmpty())
            QSKIP("clang is not installed");
        EnvGuard env;
        env.set("FAKE_TIGERC_CAT", "1"); // the stand-in compiler passes real LLVM IR through
        TigerProject tiger;
        // The IR prints the greeting with puts; [14 x i8] holds the 13 characters and the closing
        // zero.
        writeText(tiger.source(), "@text = private constant [14 x i8] c\"Hello, World!\\00\"\n"
                                  "declare i32 @puts(i8*)\n"
                                  "define i32 @main() {\n"
                                  "  %p = getelementptr [14 x i8], [14 x i8]* @text, i32 0, i32 0\n"
                                  "  call i32 @puts(i8* %p)\n"
                                  "  ret i32 0\n"
                                  "}\n");
        const RunResult compiled = QCoro::waitFor(BrindleCompile().execute(tiger.root(), {tiger.source()}));
        QVERIFY2(compiled.succeeded, qPrintable(compiled.error));
        QFile program(tiger.root() + "/exec");
        QVERIFY(program.open(QIODevice::ReadOnly));
        // The first four bytes must be the ELF magic and the fifth the class byte.
        const QByteArray header = program.read(5);
        QCOMPARE(header.left(4), QByteArray("\x7F" "ELF"));
        QCOMPARE(int(header.at(4)), 1); // ELFCLASS32

        QProcess probe;
        probe.start(tiger.root() + "/exec", {});
        // A kernel that cannot start or finish a 32-bit program makes the test skip rather than
        // fail, since the build itself was already checked.
        if (!probe.waitForStarted() || !probe.waitForFinished() || probe.exitStatus() != QProcess::NormalExit)
            QSKIP("this kernel cannot run 32-bit programs");
        QCOMPARE(probe.readAllStandardOutput(), QByteArray("Hello, World!\n"));
    }
};

QTEST_GUILESS_MAIN(TigerRunnerTest)
#include "tst_tiger_runner.moc"
