/*
 * Runs the compiler from the command line: it parses the arguments, answers help or version,
 * checks the named file and prints its diagnostics, and emits LLVM IR only when display was
 * requested. Exit code 2 means bad arguments or a file problem, and 1 means a rejected program.
 */
#include "code_generation.h"
#include "driver_options.h"
#include "front_end.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::string error;
    // The program name in argv[0] is left out.
    const std::optional<DriverOptions> options =
        driver_options::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "quillon-tigerc: error: " << error << "\n"
                  << "Try 'quillon-tigerc --help' for more information.\n";
        return 2;
    }
    if (options->help) {
        std::cout << driver_options::usage();
        return 0;
    }
    if (options->version) {
        std::cout << "quillon-tigerc " << QUILLON_VERSION << "\n";
        return 0;
    }

    tiger::DiskFileLoader loader;
    const std::unique_ptr<tiger::Program> program =
        tiger::checkFile(options->file, loader, {.recordNameUses = false});
    // Diagnostics are printed before any exit test, so they appear even on failure.
    for (const tiger::Diagnostic& diagnostic : program->getDiagnostics())
        std::cerr << tiger::formatDiagnostic(*program, diagnostic) << "\n";
    if (program->hasFileProblem())
        return 2;
    if (!program->isAccepted())
        return 1;
    if (!options->display)
        return 0;
    return printLlvmIr(*program, options->generation, std::cout, std::cerr);
}
