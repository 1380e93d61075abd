/*
 * Tests the Maven features with FakeTools in place of mvn. FakeTools records each start's
 * arguments and working directory, and FAKE_MVN_* environment variables set its output, standard
 * error, exit codes and blocking. exec runs "mvn clean install" and then "mvn compile exec:java
 * <options> -q" in the project root, and leaves the program's output in the output file. The goal
 * features run one goal against the pom's absolute path and leave the output file alone. init
 * clears stored settings, so options set by one data row do not reach the next.
 */
#include "env_guard.h"
#include "fake_tools.h"
#include "features/feature_catalogues.h"
#include "features/maven/exec_feature.h"
#include "model/project_service.h"
#include "output/file_utils.h"
#include "prefs/shared_prefs_handler.h"
#include "test_settings.h"
#include "tool_gate.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

namespace {

// A throwaway project holding an empty pom.xml. dir is declared first, so it outlives project
// during destruction.
struct MavenProject {
    QTemporaryDir dir;
    std::shared_ptr<Project> project;

    MavenProject()
    {
        writeText(dir.filePath("pom.xml"), "<project/>");
        project = ProjectService().load(dir.path());
    }

    QString root() const { return project->getRootNode().getPath(); }
    // The working directories the fakes record are compared against this resolved path.
    QString canonicalRoot() const { return QDir(root()).canonicalPath(); }
    QString output() const { return readText(file_utils::outputFilePath(root())); }
};

// Finds the feature in the shared Maven catalogue; qFatal aborts the test if the type is absent.
const Feature& mavenFeature(MavenFeature type)
{
    for (const auto& feature : feature_catalogues::mavenFeatures()) {
        if (feature->getType() == FeatureType{type})
            return *feature;
    }
    qFatal("no such Maven feature");
}

} // namespace

class MavenRunnerTest : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }

private slots:
    void init() { test_settings::clear(); }

    void everyMavenProjectSharesOneCatalogue()
    {
        MavenProject first;
        MavenProject second;
        // Both projects and the catalogue give the same address, so the feature list is shared,
        // not copied.
        QCOMPARE(&first.project->getAspects()[0].getFeatures(), &second.project->getAspects()[0].getFeatures());
        QCOMPARE(&first.project->getAspects()[0].getFeatures(), &feature_catalogues::mavenFeatures());
    }

    void execRunsBothCommandsInTheProjectRoot_data()
    {
        QTest::addColumn<QVariant>("options"); // absent: the default applies
        QTest::addColumn<QStringList>("runArguments");
        // With no stored option the run gets "-f pom.xml" between exec:java and -q.
        QTest::newRow("default") << QVariant() << QStringList{"compile", "exec:java", "-f", "pom.xml", "-q"};
        // The option text is appended right after "exec:java" and then split on spaces, so "-X"
        // with no leading space fuses into "exec:java-X".
        QTest::newRow("no leading space") << QVariant("-X") << QStringList{"compile", "exec:java-X", "-q"};
        QTest::newRow("trailing space") << QVariant(" -f pom.xml ")
                                        << QStringList{"compile", "exec:java", "-f", "pom.xml", "", "-q"};
        QTest::newRow("empty") << QVariant("") << QStringList{"compile", "exec:java", "-q"};
    }

    void execRunsBothCommandsInTheProjectRoot()
    {
        QFETCH(QVariant, options);
        QFETCH(QStringList, runArguments);
        if (options.isValid())
            shared_prefs_handler::setJavaCompilationOptions(options.toString());
        FakeTools fakes;
        EnvGuard env;
        // The escaped \n in the variable comes out in the output file as a real newline.
        env.set("FAKE_MVN_OUTPUT", "Hello, World!\\n");
        MavenProject maven;
        // The earlier output must be replaced by this run's output.
        file_utils::writeOutput("previous run", maven.root());

        // Additional arguments mean nothing to the exec feature.
        const RunResult result = QCoro::waitFor(mavenFeature(MavenFeature::exec).execute(maven.root(), {"/x.java"}));

        QVERIFY2(result.succeeded, qPrintable(result.error));
        const auto starts = fakes.starts();
        QCOMPARE(starts.size(), 2);
        QCOMPARE(starts[0].arguments, (QStringList{"clean", "install"}));
        QCOMPARE(starts[0].workingDirectory, maven.canonicalRoot());
        QCOMPARE(starts[1].arguments, runArguments);
        QCOMPARE(starts[1].workingDirectory, maven.canonicalRoot());
        QCOMPARE(maven.output(), QString("Hello, World!\n"));
    }

    void colourCodesAreStripped()
    {
        FakeTools fakes;
        EnvGuard env;
        env.set("FAKE_MVN_OUTPUT", "\\033[1;31mred\\033[m plain\\033[0G \\033[2Kkept\\n");
        MavenProject maven;
        QVERIFY(QCoro::waitFor(mavenFeature(MavenFeature::exec).execute(maven.root())).succeeded);
        QCOMPARE(maven.output(), QString("red plain \x1B[2Kkept\n"));
    }

    void failedExecRunIsReportedInTheOutput_data()
    {
        QTest::addColumn<QByteArrayList>("environment");
        QTest::addColumn<QString>("expected");
        // The program's standard output comes first, then an error line quoting the command and
        // its exit code, then each standard-error line prefixed with "[ERROR] ".
        QTest::newRow("program fails")
            << QByteArrayList{"FAKE_MVN_OUTPUT", "partial\\n", "FAKE_MVN_STDERR", "boom", "FAKE_MVN_EXIT", "1"}
            << "partial\n[ERROR] \"mvn compile exec:java -f pom.xml -q\" exited with code 1.\n[ERROR] boom\n";
        // Colour codes are stripped from standard error too, leaving "[ERROR] [ERROR] boom".
        QTest::newRow("colour codes on standard error")
            << QByteArrayList{"FAKE_MVN_STDERR", "\x1B[1;31m[ERROR]\x1B[m boom\x1B[0m", "FAKE_MVN_EXIT", "1"}
            << "[ERROR] \"mvn compile exec:java -f pom.xml -q\" exited with code 1.\n[ERROR] [ERROR] boom\n";
        // A failed build does not prevent the run: "ran" gets its newline, and the build's failure
        // is reported after it.
        QTest::newRow("build fails, run succeeds")
            << QByteArrayList{"FAKE_MVN_INSTALL_EXIT", "2", "FAKE_MVN_OUTPUT", "ran"}
            << "ran\n[ERROR] \"mvn clean install\" exited with code 2.\n";
    }

    void failedExecRunIsReportedInTheOutput()
    {
        QFETCH(QByteArrayList, environment);
        QFETCH(QString, expected);
        FakeTools fakes;
        EnvGuard env;
        // The list holds name, value pairs, so the loop steps by two.
        for (qsizetype i = 0; i < environment.size(); i += 2)
            env.set(environment[i], environment[i + 1]);
        MavenProject maven;
        const RunResult result = QCoro::waitFor(mavenFeature(MavenFeature::exec).execute(maven.root()));
        QVERIFY(!result.succeeded);
        QCOMPARE(maven.output(), expected);
    }

    void missingMavenIsReportedInTheOutput()
    {
        EnvGuard env;
        // No mvn can be found on this PATH, so the start itself fails.
        env.set("PATH", "/nonexistent");
        MavenProject maven;
        const RunResult result = QCoro::waitFor(mavenFeature(MavenFeature::exec).execute(maven.root()));
        QVERIFY(!result.succeeded);
        QVERIFY2(maven.output().startsWith("[ERROR] Cannot start \"mvn\""), qPrintable(maven.output()));
    }

    void stoppingExecKillsMavenAndWhatItStarted()
    {
        FakeTools fakes;
        EnvGuard env;
        QTemporaryDir dir;
        const QString pidFile = dir.filePath("child.pid");
        env.set("FAKE_MVN_BLOCK_PIDFILE", QFile::encodeName(pidFile));
        MavenProject maven;
        auto cancel = std::make_shared<CancelToken>();
        std::optional<RunResult> result;
        QCoro::connect(mavenFeature(MavenFeature::exec).execute(maven.root(), {}, cancel), this,
                       [&](RunResult finished) { result = finished; });
        // Polls until the fake has written its child's pid followed by a newline, so Maven is
        // running when the cancel comes.
        QTRY_VERIFY(readText(pidFile).endsWith(u'\n'));
        cancel->cancel();
        QTRY_VERIFY(result.has_value());
        QVERIFY(!result->succeeded);
        // The cancel came during "clean install", so the second command never started.
        QCOMPARE(fakes.starts().size(), 1); // the second command never started
        // A stop the user asked for is no error.
        QCOMPARE(maven.output(), QString("[WARNING] Run stopped.\n"));
        const pid_t child = readText(pidFile).trimmed().toInt();
        // kill with signal 0 fails once the process is gone; a zombie, which shows state Z after
        // ") " in /proc/<pid>/stat, also counts as stopped.
        QTRY_VERIFY(::kill(child, 0) != 0 || readText(QString("/proc/%1/stat").arg(child)).contains(") Z"));
    }

    // The build's lines reach the output file while Maven still runs; when the run ends the file
    // holds what the program printed, as it always has.
    void execShowsTheBuildAsItPrintsAndEndsWithTheProgramsOutput()
    {
        FakeTools fakes;
        EnvGuard env;
        QTemporaryDir dir;
        const QString gate = dir.filePath("gate");
        // Until the gate opens, the first command keeps running, so output and stages can be
        // checked mid-run.
        QVERIFY(tool_gate::make(gate));
        env.set("FAKE_MVN_GATE", QFile::encodeName(gate));
        env.set("FAKE_MVN_OUTPUT", "[INFO] hello from Main\\n");
        MavenProject maven;
        auto progress = std::make_shared<RunProgress>();
        QStringList stages;
        connect(progress.get(), &RunProgress::stageEntered, this,
                [&](const RunStage& stage) { stages << stage.subject; });
        std::optional<RunResult> result;
        QCoro::connect(mavenFeature(MavenFeature::exec).execute(maven.root(), {}, {}, progress), this,
                       [&](RunResult finished) { result = finished; });

        // Colour codes stripped; the unfinished line held back until its end arrives.
        QTRY_COMPARE(maven.output(), QString("[INFO] Building shop 1.0\n"));
        // Only the build's stage has been entered while the gate is closed.
        QCOMPARE(stages, QStringList{"mvn clean install"});
        QVERIFY(!result);
        QVERIFY(tool_gate::open(gate));

        QTRY_VERIFY(result.has_value());
        QVERIFY(result->succeeded);
        QCOMPARE(stages, (QStringList{"mvn clean install", "mvn compile exec:java -f pom.xml -q"}));
        // Once the run ends, the build's lines are replaced by the program's output.
        QCOMPARE(maven.output(), QString("[INFO] hello from Main\n"));
    }

    void goalFeaturesRunOneGoalAgainstThePom_data()
    {
        QTest::addColumn<MavenFeature>("type");
        QTest::addColumn<QString>("goal");
        QTest::newRow("clean") << MavenFeature::clean << "clean";
        QTest::newRow("compile") << MavenFeature::compile << "compile";
        QTest::newRow("install") << MavenFeature::install << "install";
        QTest::newRow("package") << MavenFeature::package << "package";
        QTest::newRow("test") << MavenFeature::test << "test";
        // The tree feature maps to the dependency:tree goal rather than a goal named tree.
        QTest::newRow("tree") << MavenFeature::tree << "dependency:tree";
    }

    void goalFeaturesRunOneGoalAgainstThePom()
    {
        QFETCH(MavenFeature, type);
        QFETCH(QString, goal);
        FakeTools fakes;
        MavenProject maven;
        // Goal features must not touch the output file.
        file_utils::writeOutput("untouched", maven.root());
        QVERIFY(QCoro::waitFor(mavenFeature(type).execute(maven.root(), {"-o", "-X"})).succeeded);
        const auto starts = fakes.starts();
        QCOMPARE(starts.size(), 1);
        // The arguments are the goal, "-f" with the pom's absolute path, then the additional
        // arguments in order.
        QCOMPARE(starts[0].arguments, (QStringList{goal, "-f", maven.root() + "/pom.xml", "-o", "-X"}));
        // Goal features run in the test's current directory; the absolute pom path makes that
        // work.
        QCOMPARE(starts[0].workingDirectory, QDir::current().canonicalPath());
        QCOMPARE(maven.output(), QString("untouched"));
    }

    void goalFeatureReportsAFailedGoal()
    {
        FakeTools fakes;
        EnvGuard env;
        env.set("FAKE_MVN_EXIT", "1");
        MavenProject maven;
        const RunResult result = QCoro::waitFor(mavenFeature(MavenFeature::test).execute(maven.root()));
        QVERIFY(!result.succeeded);
        // For goal features the failure is reported in result.error, which quotes the exit code.
        QVERIFY2(result.error.contains("exited with code 1"), qPrintable(result.error));
    }
};

QTEST_GUILESS_MAIN(MavenRunnerTest)
#include "tst_maven_runner.moc"
