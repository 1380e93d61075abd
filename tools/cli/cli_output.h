#pragma once

#include <QString>

// Exit codes shared by the subcommands.
constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

namespace cli_output {

void print(const QString& text);      // standard output, UTF-8, as it is
void printError(const QString& text); // standard error, "quillon-cli: " and a line end added

// An existing folder given on the command line, as an absolute path; empty (after printing why)
// when it is not one. The CLI never creates a project folder.
QString existingFolder(const QString& argument);

} // namespace cli_output
