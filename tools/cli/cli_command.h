#pragma once

#include <QStringList>

// One subcommand of quillon-cli. run gets the arguments after the subcommand's name and returns
// the process exit code.
struct CliCommand {
    const char* name;
    const char* usage;   // the arguments, e.g. "DIR [FILE]"
    const char* summary; // one line for the help text
    int (*run)(const QStringList& arguments);
};

extern const CliCommand treeCommand;
extern const CliCommand runCommand;
extern const CliCommand tokensCommand;
