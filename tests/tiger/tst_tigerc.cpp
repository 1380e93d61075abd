/*
 * Runs the built compiler as a child process on small Tiger files written into a temporary folder.
 * It then checks the exit code, standard output and standard error against each row of a data
 * table. initTestCase creates the three inputs once. Every row then starts a fresh process with
 * that folder as its working directory, so the bare file names in the rows resolve there. Exit
 * code 0 marks an accepted program or an informational request, 1 a program the checker rejected,
 * and 2 a usage or input problem.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TigercTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(_dir.isValid());
        write("good.tig", "let var x := 1 in print_int(x) end\n");
        // Each of the two lines holds a type error, so the two expected diagnostics show that
        // checking goes on after the first one.
        write("bad.tig", "(1 + \"a\";\nprint(2))\n");
        // The expected error points at column 11, just after the ten characters print("caf, which
        // is where the lone non-UTF-8 byte sits.
        write("latin1.tig", "print(\"caf\xe9\")\n");
    }

    void exitStatusAndStreams_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        QTest::newRow("accepted, only checked") << QStringList{"good.tig"} << 0 << "" << "";
        QTest::newRow("checking flags and code options")
            << QStringList{"-a", "-c", "-ac", "-O0", "-O1", "-O2", "--target", "native", "--target=i386",
                           "--jobs", "3", "--jobs=64", "good.tig"}
            << 0 << "" << "";
        QTest::newRow("rejected with the IDE's options")
            << QStringList{"-ac", "--llvm-runtime-display", "-llvm-display", "bad.tig"} << 1 << ""
            << "bad.tig:1.6-8: error: expected int, found string\nbad.tig:2.7: error: expected string, found int\n";
        QTest::newRow("rejected, only checked") << QStringList{"--llvm-display", "bad.tig"} << 1 << "" << "bad.tig:1.6-8:";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "usage: quillon-tigerc [options] FILE" << "";
        // QUILLON_VERSION is pasted as a string literal next to its neighbours, so the expected
        // text is the program name, a space, the version and a line feed.
        QTest::newRow("version") << QStringList{"--version"} << 0 << "quillon-tigerc " QUILLON_VERSION "\n" << "";
        QTest::newRow("unknown option") << QStringList{"--bogus", "good.tig"} << 2 << "" << "unknown option '--bogus'";
        QTest::newRow("unknown level") << QStringList{"-O3", "good.tig"} << 2 << "" << "unknown option '-O3'";
        QTest::newRow("unknown target") << QStringList{"--target", "sparc", "good.tig"} << 2 << "" << "unknown target 'sparc'";
        // With --target as the last argument there is no value left to take, which gives a
        // different error from an unknown value.
        QTest::newRow("target without value") << QStringList{"good.tig", "--target"} << 2 << "" << "--target needs a value";
        QTest::newRow("jobs not a number") << QStringList{"--jobs", "x", "good.tig"} << 2 << "" << "--jobs needs a number";
        // 64 is accepted in the second row, so 65 is the first value past the allowed range, and
        // it reports the same text as a non-number.
        QTest::newRow("jobs too many") << QStringList{"--jobs=65", "good.tig"} << 2 << "" << "--jobs needs a number";
        QTest::newRow("jobs without value") << QStringList{"good.tig", "--jobs"} << 2 << "" << "--jobs needs a number";
        QTest::newRow("no file") << QStringList{"-ac"} << 2 << "" << "no input file";
        QTest::newRow("two files") << QStringList{"good.tig", "bad.tig"} << 2 << "" << "more than one file";
        // This text ends in a line feed, so it must be the whole of standard error, including the
        // program-name prefix and the system's reason.
        QTest::newRow("missing file") << QStringList{"absent.tig"} << 2 << ""
                                      << "quillon-tigerc: error: cannot read absent.tig: No such file or directory\n";
        QTest::newRow("a folder") << QStringList{"."} << 2 << "" << "cannot read .: Is a directory";
        QTest::newRow("not UTF-8") << QStringList{"latin1.tig"} << 2 << ""
                                   << "latin1.tig:1.11: error: the file is not UTF-8 text\n";
    }

    void exitStatusAndStreams()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);

        QProcess compiler;
        compiler.setWorkingDirectory(_dir.path());
        compiler.start(QUILLON_TIGERC, arguments);
        // Waits up to 60 seconds, so a hanging compiler fails the row instead of blocking the run.
        QVERIFY(compiler.waitForFinished(60000));
        const QString printed = QString::fromUtf8(compiler.readAllStandardOutput());
        const QString complained = QString::fromUtf8(compiler.readAllStandardError());
        // A crash ends with CrashExit, so this keeps a crash from passing on a matching exit code.
        QCOMPARE(compiler.exitStatus(), QProcess::NormalExit);
        QCOMPARE(compiler.exitCode(), status);
        // A full expected text must match exactly; a shorter one names what the stream starts with or contains.
        if (out.isEmpty())
            QCOMPARE(printed, QString());
        else
            QVERIFY2(printed.startsWith(out), qPrintable(printed));
        if (err.isEmpty())
            QCOMPARE(complained, QString());
        else if (err.endsWith('\n'))
            QCOMPARE(complained, err);
        else
            QVERIFY2(complained.contains(err), qPrintable(complained));
    }

private:
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The QFile closes when it leaves scope, so the bytes are on disk before any compiler
        // process reads them.
        file.write(bytes);
    }

    QTemporaryDir _dir;
};

QTEST_GUILESS_MAIN(TigercTest)
#include "tst_tigerc.moc"
