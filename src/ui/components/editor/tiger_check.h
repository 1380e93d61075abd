#pragma once

#include "code_view.h"

#include <QHash>
#include <QString>

#include <memory>

namespace tiger {
class SourceAnalysis;
struct SourceRange;
}

// One check of a Tiger tab's text by the language's front end, and the translation of its answers
// into the editor's lines and indexes. A check may run on any thread: it reads only what it is
// given and the files on disk.
namespace tiger_check {

// Texts of open tabs by clean absolute path: an import of an open file reads its unsaved edits.
using OpenTexts = QHash<QString, QString>;

std::shared_ptr<const tiger::SourceAnalysis> run(const QString& path, const QString& text, const OpenTexts& openTexts);

// The editor's span for a range of the checked file (1-based, end included).
TextSpan spanOf(const tiger::SourceRange& range);

// Every problem of the checked file with a place in it.
QList<TextProblem> problemsOf(const tiger::SourceAnalysis& analysis);

} // namespace tiger_check
