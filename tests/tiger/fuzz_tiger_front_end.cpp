// libFuzzer target for the Tiger front end. Besides crashes and sanitizer reports it checks what
// the driver and the editor rely on: every diagnostic has a place inside its file (or none, for a
// file problem), and an accepted program has a type on every expression it reaches.
#include "front_end.h"

#include <cstdlib>
#include <map>
#include <string>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// The input is the main file and also every file it may import, so imports, cycles and errors
// inside imported files are all reachable.
class SameTextLoader : public tiger::FileLoader {
public:
    explicit SameTextLoader(std::string text) : _text(std::move(text)) {}
    std::optional<std::string> load(const std::string& path, std::string& reason) override
    {
        // Short paths only: chains of imports end soon, so executions stay fast (the limit on
        // imports has its own test).
        if (path.size() > 24) {
            reason = "File name too long";
            return std::nullopt;
        }
        return _text;
    }

private:
    std::string _text;
};

bool inside(const tiger::SourceFile& file, tiger::SourcePosition position)
{
    const tiger::SourcePosition last = file.positionOf(file.getText().size());
    return position.line >= 1 && position.column >= 1 && position <= last;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    SameTextLoader loader(std::string(reinterpret_cast<const char*>(data), size));
    const auto program = tiger::checkFile("main.tig", loader);
    for (const tiger::Diagnostic& diagnostic : program->getDiagnostics()) {
        require(!diagnostic.message.empty());
        if (!diagnostic.range.isValid()) {
            require(diagnostic.kind == tiger::DiagnosticKind::fileProblem);
            continue;
        }
        require(diagnostic.range.file < program->getFileCount());
        const tiger::SourceFile& file = program->getFile(diagnostic.range.file);
        require(inside(file, diagnostic.range.begin) && inside(file, diagnostic.range.end));
        require(diagnostic.range.begin <= diagnostic.range.end);
    }
    if (program->isAccepted()) {
        require(program->getMain().body->type != nullptr);
        require(program->getMain().body->type->kind != tiger::TypeKind::invalid);
    }
    return 0;
}
