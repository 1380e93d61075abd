#include "program_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each program NAME.tig has its expected standard output in NAME.out and, when they are not
// empty or zero, its standard error in NAME.err, its exit status in NAME.status and its input in
// NAME.in.
const QString programs = QStringLiteral(QUILLON_TIGER_PROGRAMS);

QByteArray readIfPresent(const QString& name)
{
    QFile file(QDir(programs).filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Compiles with the given compiler options, links with clang and runs the program.
ProgramRun compileAndRun(const QString& name, const QStringList& options, const QStringList& clangTarget,
                         const QTemporaryDir& build)
{
    const ProgramRun compiled =
        program_run::run(QStringLiteral(QUILLON_TIGERC), options + QStringList{name + ".tig"}, programs);
    if (compiled.exitCode != 0) {
        qWarning("%s", compiled.standardError.constData());
        return {};
    }
    QFile ir(build.filePath("a.ll"));
    if (!ir.open(QIODevice::WriteOnly) || ir.write(compiled.standardOutput) != compiled.standardOutput.size())
        return {};
    ir.close();
    const ProgramRun linked = program_run::run(
        QStringLiteral("clang"), clangTarget + QStringList{ir.fileName(), "-o", build.filePath("exec")}, build.path());
    if (linked.exitCode != 0) {
        qWarning("%s", linked.standardError.constData());
        return {};
    }
    const QByteArray input = readIfPresent(name + ".in");
    return clangTarget.contains("-m32") ? program_run::run32Bit(build.filePath("exec"), programs, input)
                                        : program_run::run(build.filePath("exec"), {}, programs, input);
}

const QStringList ideOptions{"-ac", "--llvm-runtime-display", "-llvm-display"};

} // namespace

class TigerProgramsTest : public QObject {
    Q_OBJECT

private slots:
    // Every program with the IDE's options and built in parts; a few also at the other levels and on
    // the host, since optimisation, the target and the parts must not change what a program does.
    void programPrintsAndEndsAsExpected_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("clangTarget");
        for (const QFileInfo& program : QDir(programs).entryInfoList({"*.tig"}, QDir::Files, QDir::Name))
            QTest::newRow(qPrintable(program.baseName())) << program.baseName() << ideOptions << QStringList{"-m32"};
        for (const QString name :
             {"nested_functions", "records_and_arrays", "arithmetic", "evaluated_either_way", "error_index_below"}) {
            for (const QString level : {"-O0", "-O1"})
                QTest::addRow("%s %s", qPrintable(name), qPrintable(level))
                    << name << (ideOptions + QStringList{level}) << QStringList{"-m32"};
            QTest::addRow("%s native", qPrintable(name))
                << name << (ideOptions + QStringList{"--target", "native"}) << QStringList{};
        }
        // Large programs are built in parts on several threads; three parts for a small program give
        // calls, types and constants that cross parts.
        for (const QFileInfo& program : QDir(programs).entryInfoList({"*.tig"}, QDir::Files, QDir::Name))
            QTest::addRow("%s in parts", qPrintable(program.baseName()))
                << program.baseName() << (ideOptions + QStringList{"--jobs", "3"}) << QStringList{"-m32"};
    }

    void programPrintsAndEndsAsExpected()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        QFETCH(QStringList, clangTarget);
        QTemporaryDir build;
        const ProgramRun ran = compileAndRun(name, options, clangTarget, build);
        QVERIFY(ran.started);
        QCOMPARE(ran.standardOutput, readIfPresent(name + ".out"));
        QCOMPARE(ran.standardError, readIfPresent(name + ".err"));
        QCOMPARE(ran.exitCode, readIfPresent(name + ".status").trimmed().toInt());
    }
};

QTEST_GUILESS_MAIN(TigerProgramsTest)
#include "tst_tiger_programs.moc"
