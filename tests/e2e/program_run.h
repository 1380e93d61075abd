#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// One finished run of a program: what it printed and how it ended.
struct ProgramRun {
    bool started = false;
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

namespace program_run {

// Runs a program to its end in workingDirectory with input on its standard input.
ProgramRun run(const QString& program, const QStringList& arguments, const QString& workingDirectory,
               const QByteArray& input = {});

// Runs a 32-bit executable natively where the kernel can, and under `qemu-i386 -L /` where it cannot.
ProgramRun run32Bit(const QString& executable, const QString& workingDirectory, const QByteArray& input = {});

} // namespace program_run
