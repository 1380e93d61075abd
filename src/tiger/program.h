#pragma once

#include "arena.h"
#include "diagnostic.h"
#include "source_file.h"
#include "symbol.h"
#include "syntax_tree.h"
#include "types.h"

#include <deque>
#include <memory>
#include <vector>

namespace tiger {

// One name occurrence and what it refers to, for the editor's hover and go-to-definition. decl is a
// TypeDecl, VarDecl or FunctionDecl (a library function's has no valid range).
struct NameUse {
    SourceRange range;
    const Decl* decl = nullptr;
};

// Where a file was imported: `import "file"` in an earlier file.
struct ImportSite {
    FileId imported = noFile;
    SourceRange place;
};

// The result of checking a file and its imports: the tree, its types, every problem found. The
// tree is complete even when there are errors (broken parts are left out or typed invalid).
class Program {
public:
    Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool isAccepted() const { return _diagnostics.empty(); }
    bool hasFileProblem() const;
    const std::vector<Diagnostic>& getDiagnostics() const { return _diagnostics; }

    const FunctionDecl& getMain() const { return *_main; }
    // Every function of origin program or primitive, in source order.
    const std::vector<const FunctionDecl*>& getFunctions() const { return _functions; }
    // The library's functions, declared before the program.
    const std::vector<const FunctionDecl*>& getLibrary() const { return _library; }
    // Empty unless the program was checked with name uses recorded.
    const std::vector<NameUse>& getNameUses() const { return _nameUses; }
    // One per imported file, in the order the imports were read.
    const std::vector<ImportSite>& getImports() const { return _imports; }

    const SourceFile& getFile(FileId id) const { return *_files[id]; }
    std::size_t getFileCount() const { return _files.size(); }

    const Type& getIntType() const { return _int; }
    const Type& getStringType() const { return _string; }
    const Type& getNilType() const { return _nil; }
    const Type& getUnitType() const { return _unit; }
    const Type& getInvalidType() const { return _invalid; }
    // Every record and array type the program declares, in the order they were checked.
    const std::deque<RecordType>& getRecordTypes() const { return _records; }
    const std::deque<ArrayType>& getArrayTypes() const { return _arrays; }

    // ---- used while building; a checked program is only read ----
    Arena& getArena() { return _arena; }
    SymbolTable& getSymbols() { return _symbols; }
    FileId addFile(std::unique_ptr<SourceFile> file);
    void report(DiagnosticKind kind, const SourceRange& range, std::string message);
    // In file and position order, so messages read top to bottom whichever phase found them.
    void sortDiagnostics();
    void setMain(FunctionDecl* main) { _main = main; }
    void addFunction(const FunctionDecl* function) { _functions.push_back(function); }
    void addLibraryFunction(const FunctionDecl* function) { _library.push_back(function); }
    void setRecordsNameUses(bool records) { _recordsNameUses = records; }
    void addNameUse(const SourceRange& range, const Decl* decl)
    {
        if (_recordsNameUses)
            _nameUses.push_back({range, decl});
    }
    void addImport(const ImportSite& site) { _imports.push_back(site); }
    RecordType& newRecordType(std::string_view name);
    ArrayType& newArrayType(std::string_view name);

private:
    Arena _arena;
    SymbolTable _symbols;
    std::vector<std::unique_ptr<SourceFile>> _files;
    std::vector<Diagnostic> _diagnostics;
    FunctionDecl* _main = nullptr;
    std::vector<const FunctionDecl*> _functions;
    std::vector<const FunctionDecl*> _library;
    std::vector<NameUse> _nameUses;
    bool _recordsNameUses = true;
    std::vector<ImportSite> _imports;
    std::deque<RecordType> _records;
    std::deque<ArrayType> _arrays;
    Type _int{TypeKind::integer, "int"};
    Type _string{TypeKind::string, "string"};
    Type _nil{TypeKind::nil, "nil"};
    // Messages speak of "no value" where the language has a unit type without a name.
    Type _unit{TypeKind::unit, "no value"};
    Type _invalid{TypeKind::invalid, "<error>"};
};

} // namespace tiger
