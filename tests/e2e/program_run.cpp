/*
 * Runs external programs to completion with QProcess for the end-to-end tests. It feeds standard
 * input and collects the exit code and both output streams, and falls back to qemu-i386 for 32-bit
 * executables the host cannot start.
 */
#include "program_run.h"

#include <QProcess>

namespace program_run {

ProgramRun run(const QString& program, const QStringList& arguments, const QString& workingDirectory,
               const QByteArray& input)
{
    QProcess process;
    process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);
    ProgramRun result;
    result.started = process.waitForStarted();
    // A failed start returns with started false and exitCode -1.
    if (!result.started)
        return result;
    process.write(input);
    // Closing the write channel signals end of input, so a program that reads to the end can
    // finish.
    process.closeWriteChannel();
    // After two minutes or a crash, started stays true but exitCode stays -1 and both streams stay
    // empty.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.exitCode = process.exitCode();
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}

ProgramRun run32Bit(const QString& executable, const QString& workingDirectory, const QByteArray& input)
{
    ProgramRun native = run(executable, {}, workingDirectory, input);
    if (native.started)
        return native;
    // -L / makes qemu look up the program's libraries under the host's root.
    return run(QStringLiteral("qemu-i386"), {QStringLiteral("-L"), QStringLiteral("/"), executable}, workingDirectory,
               input);
}

} // namespace program_run
