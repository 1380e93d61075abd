/*
 * Runs the front end for one main file: it loads the text through the given loader, turns
 * unreadable or non-UTF-8 text into a single file-level diagnostic, and parses the rest as the
 * body of a synthetic main function. It then checks that function and sorts the diagnostics.
 */
#include "front_end.h"

#include "checker.h"
#include "parser.h"

#include <algorithm>

namespace tiger {

std::unique_ptr<Program> checkFile(const std::string& path, FileLoader& loader, const CheckOptions& options)
{
    auto program = std::make_unique<Program>();
    program->setRecordsNameUses(options.recordNameUses);
    std::string reason;
    std::optional<std::string> text = loader.load(path, reason);
    if (!text) {
        // With an empty range the diagnostic has no place, so formatDiagnostic prints the tool
        // name instead of a file and location.
        program->report(DiagnosticKind::fileProblem, {}, "cannot read " + path + ": " + reason);
        return program;
    }
    const FileId file = program->addFile(std::make_unique<SourceFile>(path, std::move(*text)));
    // The report points at the first invalid byte, with an empty range there.
    if (const std::optional<std::size_t> bad = program->getFile(file).findInvalidUtf8()) {
        const SourcePosition at = program->getFile(file).positionOf(*bad);
        program->report(DiagnosticKind::fileProblem, {file, at, at}, "the file is not UTF-8 text");
        return program;
    }

    auto* main = program->getArena().make<FunctionDecl>();
    main->kind = DeclKind::function;
    main->origin = FunctionOrigin::main;
    main->name = program->getSymbols().intern("_main");
    program->setMain(main);

    // The import set starts with the main file's own path.
    Parser::Imports imports{{path}};
    main->body = Parser(*program, file, loader, imports).parseProgram();
    main->range = main->body->range;
    Checker(*program).checkMain(*main);
    program->sortDiagnostics();
    return program;
}

std::string formatDiagnostic(const Program& program, const Diagnostic& diagnostic)
{
    const SourceRange& range = diagnostic.range;
    if (!range.isValid())
        return "quillon-tigerc: error: " + diagnostic.message;
    return program.getFile(range.file).getPath() + ":" + formatLocation(range) + ": error: " + diagnostic.message;
}

} // namespace tiger
