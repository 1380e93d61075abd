/*
 * Implements Program's out-of-line members: registering source files, collecting and ordering
 * diagnostics, and creating record and array types. New types go into deques owned by the Program,
 * so the references handed back stay valid while more types are added.
 */
#include "program.h"

#include <algorithm>

namespace tiger {

Program::Program() = default;

bool Program::hasFileProblem() const
{
    return std::any_of(_diagnostics.begin(), _diagnostics.end(),
                       [](const Diagnostic& diagnostic) { return diagnostic.kind == DiagnosticKind::fileProblem; });
}

FileId Program::addFile(std::unique_ptr<SourceFile> file)
{
    _files.push_back(std::move(file));
    // The id is the file's index in _files: the first file added gets 0 and the next gets 1, which
    // is how getFile finds it again.
    return static_cast<FileId>(_files.size() - 1);
}

void Program::report(DiagnosticKind kind, const SourceRange& range, std::string message)
{
    _diagnostics.push_back({kind, range, std::move(message)});
}

void Program::sortDiagnostics()
{
    // A stable sort keeps diagnostics with the same file and start position in the order they were
    // reported.
    std::stable_sort(_diagnostics.begin(), _diagnostics.end(), [](const Diagnostic& a, const Diagnostic& b) {
        if (a.range.file != b.range.file)
            return a.range.file < b.range.file;
        return a.range.begin < b.range.begin;
    });
}

RecordType& Program::newRecordType(std::string_view name)
{
    RecordType& type = _records.emplace_back();
    type.kind = TypeKind::record;
    type.name = name;
    return type;
}

ArrayType& Program::newArrayType(std::string_view name)
{
    ArrayType& type = _arrays.emplace_back();
    type.kind = TypeKind::array;
    type.name = name;
    return type;
}

} // namespace tiger
