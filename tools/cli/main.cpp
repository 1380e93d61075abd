/*
 * Entry point of quillon-cli. It looks up the first argument in a fixed table of subcommands and
 * runs the match with the remaining arguments. No command, or an unknown one, prints the usage to
 * standard error with exit code 2; --help or -h prints it to standard output with 0.
 */
#include "cli_command.h"
#include "cli_output.h"
#include "process/tool_groups.h"

#include <QCoreApplication>

#include <csignal>

namespace {

// The table order is the order of the help lines and of the name lookup.
const CliCommand* const commands[] = {
    &treeCommand,
    &runCommand,
    &tokensCommand,
};

QString usage()
{
    QString text = QStringLiteral("Usage: quillon-cli COMMAND [ARGUMENTS]\n\nCommands:\n");
    for (const CliCommand* command : commands) {
        const QString synopsis = QStringLiteral("%1 %2").arg(QLatin1String(command->name), QLatin1String(command->usage));
        // A field width of -28 pads the synopsis on the right to 28 characters, so the summaries
        // line up in one column.
        text += QStringLiteral("  %1  %2\n").arg(synopsis, -28).arg(QLatin1String(command->summary));
    }
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Ctrl+C, a closed terminal or a kill reach this program but not its tools, which run in
    // process groups of their own.
    tool_groups::stopOnSignals({SIGTERM, SIGINT, SIGHUP});
    // The program's own name is dropped.
    QStringList arguments = app.arguments().mid(1);
    if (arguments.isEmpty()) {
        cli_output::printError(QStringLiteral("no command given.\n\n") + usage());
        return exitUsage;
    }
    if (arguments.first() == u"--help" || arguments.first() == u"-h") {
        cli_output::print(usage());
        return 0;
    }
    // takeFirst removes the command name, so each command receives only its own arguments.
    const QString name = arguments.takeFirst();
    for (const CliCommand* command : commands) {
        if (name == QLatin1String(command->name))
            return command->run(arguments);
    }
    cli_output::printError(QStringLiteral("unknown command \"%1\".\n\n%2").arg(name, usage()));
    return exitUsage;
}
