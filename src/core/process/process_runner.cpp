#include "process/process_runner.h"

#include "process/tool_groups.h"

#include <QCoro/QCoroProcess>
#include <QCoro/QCoroSignal>
#include <QProcess>

#include <csignal>

#include <unistd.h>

namespace process_runner {

namespace {

void killProcessGroup(const QProcess& process)
{
    const qint64 pid = process.processId();
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), SIGKILL);
}

// QProcess's destructor kills only the program it started; a run dropped half-way (its page
// closed, say) must not leave the program's own children running. While the tool runs, its group
// is on record, so that a signal ending this program ends the tool too.
class ProcessGroupGuard {
public:
    explicit ProcessGroupGuard(const QProcess& process) : _process(process) {}
    ProcessGroupGuard(const ProcessGroupGuard&) = delete;
    ProcessGroupGuard& operator=(const ProcessGroupGuard&) = delete;
    ~ProcessGroupGuard()
    {
        if (_process.state() != QProcess::NotRunning)
            killProcessGroup(_process);
        if (_groupId > 0)
            tool_groups::remove(_groupId);
    }

    // Right after start: the group is made here as well as in the child, so that it exists
    // before it is put on record, whichever of the two runs first.
    void track()
    {
        _groupId = static_cast<pid_t>(_process.processId());
        if (_groupId <= 0)
            return;
        ::setpgid(_groupId, _groupId);
        tool_groups::add(_groupId);
    }

private:
    const QProcess& _process;
    pid_t _groupId = 0;
};

// Collects one channel's bytes and hands its complete lines to the sink as they arrive.
class ChannelEcho {
public:
    explicit ChannelEcho(ProcessEcho::LineSink sink) : _sink(std::move(sink)) {}

    void take(const QByteArray& bytes)
    {
        _bytes += bytes;
        // Only the new bytes are searched, so a huge line arriving in pieces costs no rescans.
        // Splitting at the byte of a line feed never cuts a character in UTF-8 or any other
        // encoding a system uses for its text.
        const qsizetype lastLineFeed = bytes.lastIndexOf('\n');
        if (_sink && lastLineFeed >= 0)
            _echoUpTo(_bytes.size() - bytes.size() + lastLineFeed + 1);
    }

    // The tool has ended: whatever is left, even without a line end.
    void finish()
    {
        if (_sink && _bytes.size() > _echoed)
            _echoUpTo(_bytes.size());
    }

    QString text() const { return QString::fromLocal8Bit(_bytes); }

private:
    void _echoUpTo(qsizetype end)
    {
        _sink(QString::fromLocal8Bit(_bytes.constData() + _echoed, end - _echoed));
        _echoed = end;
    }

    ProcessEcho::LineSink _sink;
    QByteArray _bytes;
    qsizetype _echoed = 0;
};

} // namespace

QCoro::Task<ProcessResult> run(ProcessRequest request, std::shared_ptr<CancelToken> cancel, ProcessEcho echo)
{
    ProcessResult result;
    if (cancel && cancel->isCancelled()) {
        result.status = ProcessResult::Status::cancelled;
        co_return result;
    }

    QProcess process;
    ProcessGroupGuard groupGuard(process);
    process.setProgram(request.program);
    process.setArguments(request.arguments);
    if (!request.workingDirectory.isEmpty())
        process.setWorkingDirectory(request.workingDirectory);
    // Nothing is typed into a tool run: a program that reads its input gets end-of-file at once.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setChildProcessModifier([] { ::setpgid(0, 0); });
    if (cancel)
        QObject::connect(cancel.get(), &CancelToken::cancelled, &process, [&process] { killProcessGroup(process); });
    ChannelEcho output(std::move(echo.standardOutput));
    ChannelEcho errors(std::move(echo.standardError));
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &process,
                     [&] { output.take(process.readAllStandardOutput()); });
    QObject::connect(&process, &QProcess::readyReadStandardError, &process,
                     [&] { errors.take(process.readAllStandardError()); });

    // Waiting for started() alone would hang on a program that cannot start: watch the state.
    process.start(QIODevice::ReadOnly);
    groupGuard.track();
    while (process.state() == QProcess::Starting)
        co_await qCoro(&process, &QProcess::stateChanged);
    if (process.error() == QProcess::FailedToStart) {
        result.status = ProcessResult::Status::failedToStart;
        result.startError = process.errorString();
        co_return result;
    }
    if (cancel && cancel->isCancelled())
        killProcessGroup(process);
    if (process.state() != QProcess::NotRunning)
        co_await qCoro(process).waitForFinished(-1);

    output.take(process.readAllStandardOutput());
    errors.take(process.readAllStandardError());
    output.finish();
    errors.finish();
    result.standardOutput = output.text();
    result.standardError = errors.text();
    result.exitCode = process.exitCode();
    if (cancel && cancel->isCancelled())
        result.status = ProcessResult::Status::cancelled;
    else if (process.exitStatus() == QProcess::CrashExit)
        result.status = ProcessResult::Status::crashed;
    co_return result;
}

QString describeFailure(const ProcessRequest& request, const ProcessResult& result)
{
    const QString command = (QStringList{request.program} + request.arguments).join(u' ');
    QString summary;
    switch (result.status) {
    case ProcessResult::Status::failedToStart:
        return QStringLiteral("Cannot start \"%1\": %2").arg(request.program, result.startError);
    case ProcessResult::Status::cancelled:
        summary = QStringLiteral("\"%1\" was stopped.").arg(command);
        break;
    case ProcessResult::Status::crashed:
        summary = QStringLiteral("\"%1\" crashed.").arg(command);
        break;
    case ProcessResult::Status::finished:
        if (result.exitCode == 0)
            return {};
        summary = QStringLiteral("\"%1\" exited with code %2.").arg(command).arg(result.exitCode);
        break;
    }
    const QString errors = result.standardError.trimmed();
    return errors.isEmpty() ? summary : summary + u'\n' + errors;
}

} // namespace process_runner
