/*
 * Runs the Tiger front end over one text and converts its 1-based ranges into the editor's 0-based
 * spans. Imports are read through a loader that prefers the open tabs' unsaved texts, keyed by
 * clean absolute path, and falls back to the disk.
 */
#include "tiger_check.h"

#include "source_analysis.h"

#include <QDir>
#include <QFileInfo>

#include <unordered_map>

namespace tiger_check {

namespace {

class OpenTextsFirstLoader : public tiger::FileLoader {
public:
    explicit OpenTextsFirstLoader(const OpenTexts& openTexts)
    {
        for (auto open = openTexts.cbegin(); open != openTexts.cend(); ++open)
            _open.emplace(open.key().toStdString(), open.value().toStdString());
    }

    std::optional<std::string> load(const std::string& path, std::string& reason) override
    {
        // The requested path is normalised the same way as the keys, so a relative or dotted path
        // still finds an open tab's text.
        const QString key = QDir::cleanPath(QFileInfo(QString::fromStdString(path)).absoluteFilePath());
        if (const auto open = _open.find(key.toStdString()); open != _open.end())
            return open->second;
        return _disk.load(path, reason);
    }

private:
    std::unordered_map<std::string, std::string> _open;
    tiger::DiskFileLoader _disk;
};

} // namespace

std::shared_ptr<const tiger::SourceAnalysis> run(const QString& path, const QString& text, const OpenTexts& openTexts)
{
    OpenTextsFirstLoader loader(openTexts);
    return std::make_shared<const tiger::SourceAnalysis>(path.toStdString(), text.toStdString(), loader);
}

TextSpan spanOf(const tiger::SourceRange& range)
{
    // Begin line and column drop by one while the end column is kept, so an included 1-based end
    // column 7 becomes 0-based index 7, just past the range.
    return {range.begin.line - 1, range.begin.column - 1, range.end.line - 1, range.end.column};
}

QList<TextProblem> problemsOf(const tiger::SourceAnalysis& analysis)
{
    QList<TextProblem> problems;
    for (const tiger::Diagnostic& diagnostic : analysis.getDiagnostics()) {
        // A diagnostic without a valid range has no place to mark and is left out.
        if (diagnostic.range.isValid())
            problems.append({spanOf(diagnostic.range), QString::fromStdString(diagnostic.message)});
    }
    return problems;
}

} // namespace tiger_check
