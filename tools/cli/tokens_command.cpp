/*
 * Implements "quillon-cli tokens --grammar NAME FILE": it highlights the file's text with the
 * named grammar and prints the classified runs through token_dump.
 */
#include "cli_command.h"
#include "cli_output.h"
#include "grammars.h"
#include "highlighted_text.h"
#include "token_dump.h"

#include <QFile>

namespace {

int runTokens(const QStringList& arguments)
{
    // Exactly three arguments, with --grammar first; any other shape is a usage error with code 2.
    if (arguments.size() != 3 || arguments[0] != u"--grammar") {
        cli_output::printError(QStringLiteral("usage: quillon-cli tokens --grammar tiger|java FILE"));
        return exitUsage;
    }
    // An unknown name gives null and is reported as a usage error; an unreadable file exits with 1
    // instead.
    const Grammar* grammar = grammarNamed(arguments[1]);
    if (!grammar) {
        cli_output::printError(QStringLiteral("unknown grammar \"%1\": use tiger or java").arg(arguments[1]));
        return exitUsage;
    }
    QFile file(arguments[2]);
    if (!file.open(QIODevice::ReadOnly)) {
        cli_output::printError(QStringLiteral("cannot read %1: %2").arg(arguments[2], file.errorString()));
        return exitFailure;
    }
    // The file is read as UTF-8, and the same text goes to both the highlighter and the formatter.
    const QString text = QString::fromUtf8(file.readAll());
    cli_output::print(token_dump::format(highlightText(*grammar, text), text));
    return 0;
}

} // namespace

const CliCommand tokensCommand{
    "tokens", "--grammar tiger|java FILE", "classified runs of a source file as START END CLASS", runTokens};
