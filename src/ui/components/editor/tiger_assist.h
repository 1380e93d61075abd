#pragma once

#include "tiger_check.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class CodeView;

// The Tiger language in one tab. A moment after typing stops, the text is checked off the
// user-interface thread, and its problems are shown; a check that an edit made stale is dropped,
// so what is shown always belongs to the text as it is. The last check answers hovers, goes to
// definitions and boxes the uses of the name under the cursor, as long as the text has not
// changed since.
class TigerAssist : public QObject {
    Q_OBJECT
public:
    static constexpr int pauseMilliseconds = 300;

    // path gives the file's absolute path when a check starts, so a tab renamed in the tree is
    // checked under its new name; openTexts gives the other open tabs' texts then.
    TigerAssist(CodeView& view, std::function<QString()> path, std::function<tiger_check::OpenTexts()> openTexts);

    // Whether the problems and uses shown belong to the current text.
    bool isCurrent() const { return _analysis && _analysedVersion == _version; }

signals:
    void checkStarted();
    // A check of the current text was shown.
    void checked();
    // The definition asked for is in another file: lines and columns count from 1.
    void definitionElsewhere(const QString& path, int line, int column);

private:
    void _textChanging();
    void _startCheck();
    void _show(std::shared_ptr<const tiger::SourceAnalysis> analysis, quint64 version);
    void _showUses();
    QString _hoverText(int line, int index) const;
    void _goToDefinition(int line, int index);

    CodeView& _view;
    std::function<QString()> _path;
    std::function<tiger_check::OpenTexts()> _openTexts;
    QTimer _pause;
    quint64 _version = 0;
    quint64 _analysedVersion = 0;
    std::shared_ptr<const tiger::SourceAnalysis> _analysis;
    // A Ctrl+click or F12 while the last check was stale waits for the next one.
    std::optional<std::pair<int, int>> _pendingDefinition;
    bool _usesShown = false;
};
