/*
 * Answers an editor's questions about one open file from a single check of its current text, run
 * in the constructor. The check reads this file through a loader that serves the editor's text for
 * its own path and passes every other path to the caller's loader. Only the name uses in this file
 * are kept, sorted by start, so findUse can binary-search them; hover, definition and uses all
 * begin there. Diagnostics from imported files are moved onto the import that brought them in, and
 * their own path and location are put in front of the message.
 */
#include "source_analysis.h"

#include "front_end.h"
#include "signature.h"

#include <algorithm>

namespace tiger {

namespace {

// The file being edited comes from the editor; everything it imports from the given loader.
class EditedFileLoader : public FileLoader {
public:
    EditedFileLoader(const std::string& path, std::string text, FileLoader& others)
        : _path(path), _text(std::move(text)), _others(others)
    {
    }

    std::optional<std::string> load(const std::string& path, std::string& reason) override
    {
        // For the edited path the editor's text is returned and reason is left untouched; any
        // other path, including imports of imports, goes to the wrapped loader.
        return path == _path ? std::optional<std::string>(_text) : _others.load(path, reason);
    }

private:
    // This refers to the caller's path string, so the loader must not outlive the constructor call
    // that builds it.
    const std::string& _path;
    std::string _text;
    FileLoader& _others;
};

} // namespace

SourceAnalysis::SourceAnalysis(const std::string& path, std::string text, FileLoader& loader)
{
    EditedFileLoader edited(path, std::move(text), loader);
    // Every query below reads what is built here, so answers describe the text as it was at
    // construction.
    _program = checkFile(path, edited);
    for (const NameUse& use : _program->getNameUses()) {
        // Uses inside imported files are dropped; every position the editor asks about is in file
        // 0.
        if (use.range.file == 0)
            _usesHere.push_back(use);
    }
    // findUse's upper_bound depends on this order by start position.
    std::sort(_usesHere.begin(), _usesHere.end(),
              [](const NameUse& a, const NameUse& b) { return a.range.begin < b.range.begin; });
}

SourceRange SourceAnalysis::placeInThisFile(const SourceRange& range) const
{
    SourceRange place = range;
    // Each step replaces a range in an imported file with the place of the import that brought it
    // in, until file 0 is reached. Example: a range in file 2, imported by file 1 at 4.1, which
    // file 0 imports at 1.8, ends as file 0's range at 1.8.
    while (place.isValid() && place.file != 0) {
        const auto& imports = _program->getImports();
        const auto site = std::find_if(imports.begin(), imports.end(),
                                       [&](const ImportSite& import) { return import.imported == place.file; });
        // A file with no import site gives an empty range (file noFile, position 0.0).
        if (site == imports.end())
            return {};
        place = site->place;
    }
    return place;
}

std::vector<Diagnostic> SourceAnalysis::getDiagnostics() const
{
    std::vector<Diagnostic> shown;
    for (const Diagnostic& diagnostic : _program->getDiagnostics()) {
        // Diagnostics already in this file, or with no file at all, are kept as they are.
        if (!diagnostic.range.isValid() || diagnostic.range.file == 0) {
            shown.push_back(diagnostic);
            continue;
        }
        const SourceFile& file = _program->getFile(diagnostic.range.file);
        // The message gains a prefix such as `list.tig:3.5-9: ` so the user still sees where the
        // problem really is.
        shown.push_back({diagnostic.kind, placeInThisFile(diagnostic.range),
                         file.getPath() + ":" + formatLocation(diagnostic.range) + ": " + diagnostic.message});
    }
    // A stable sort keeps the check's order among diagnostics that land on the same import site.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const Diagnostic& a, const Diagnostic& b) { return a.range.begin < b.range.begin; });
    return shown;
}

const NameUse* SourceAnalysis::findUse(SourcePosition position) const
{
    // The last use starting at or before position is the only one that can contain it: names
    // never overlap.
    const auto after = std::upper_bound(_usesHere.begin(), _usesHere.end(), position,
                                        [](SourcePosition at, const NameUse& use) { return at < use.range.begin; });
    // No use starts at or before the position.
    if (after == _usesHere.begin())
        return nullptr;
    const NameUse& candidate = *(after - 1);
    // The position can fall in the gap after a name: candidate 3.5-3.7 and position 3.9 give
    // nothing.
    return candidate.range.contains(position) ? &candidate : nullptr;
}

std::optional<std::string> SourceAnalysis::getHoverText(SourcePosition position) const
{
    const NameUse* use = findUse(position);
    if (!use)
        return std::nullopt;
    return describeDeclaration(*use->decl);
}

std::optional<SourceLocation> SourceAnalysis::getDefinition(SourcePosition position) const
{
    const NameUse* use = findUse(position);
    // Library declarations have no file, so their name range is invalid and nothing is returned.
    if (!use || !use->decl->nameRange.isValid())
        return std::nullopt;
    const SourceRange& range = use->decl->nameRange;
    // The path is that of the declaring file, which may be an imported one.
    return SourceLocation{_program->getFile(range.file).getPath(), range};
}

std::vector<SourceRange> SourceAnalysis::getUses(SourcePosition position) const
{
    std::vector<SourceRange> uses;
    const NameUse* use = findUse(position);
    if (!use)
        return uses;
    // A linear scan compares declaration pointers; since _usesHere is sorted, the result comes out
    // in position order and includes the use under the cursor.
    for (const NameUse& other : _usesHere) {
        if (other.decl == use->decl)
            uses.push_back(other.range);
    }
    return uses;
}

} // namespace tiger
