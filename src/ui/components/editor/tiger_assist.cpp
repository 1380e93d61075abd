/*
 * Ties one code view to background checks of its Tiger text. Every edit bumps a version counter
 * and restarts a single-shot pause timer. When the timer fires, the path, the text and the other
 * open texts go to a worker thread, and the result is tagged with the version it started at. Only
 * a result whose version still matches is kept, so hovers, use boxes and go-to-definition read the
 * analysis only while isCurrent holds. A definition request made on stale text is remembered and
 * replayed once the next check is shown.
 */
#include "tiger_assist.h"

#include "code_view.h"
#include "source_analysis.h"

#include <QDir>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace {

tiger::SourcePosition positionOf(int line, int index)
{
    return {line + 1, index + 1};
}

} // namespace

TigerAssist::TigerAssist(CodeView& view, std::function<QString()> path, std::function<tiger_check::OpenTexts()> openTexts)
    : QObject(&view), _view(view), _path(std::move(path)), _openTexts(std::move(openTexts))
{
    _pause.setSingleShot(true);
    _pause.setInterval(pauseMilliseconds);
    connect(&_pause, &QTimer::timeout, this, &TigerAssist::_startCheck);
    // The view reports a change before it is made, the only report it sends for every edit.
    connect(&_view, &QsciScintillaBase::SCN_MODIFIED, this, [this](int, int type) {
        if (type & (QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE))
            _textChanging();
    });
    // Only caret moves: boxing the uses changes the content, which would report itself again.
    connect(&_view, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & QsciScintillaBase::SC_UPDATE_SELECTION)
            _showUses();
    });
    connect(&_view, &CodeView::definitionRequested, this, &TigerAssist::_goToDefinition);
    _view.setHoverSource([this](int line, int index) { return _hoverText(line, index); });
    // The first check runs at once, so a freshly opened tab shows its problems before any edit.
    _startCheck();
}

void TigerAssist::_textChanging()
{
    // Bumping the version before the text changes makes any running check stale; restarting the
    // pause pushes the next check back with every keystroke.
    ++_version;
    _pause.start();
}

void TigerAssist::_startCheck()
{
    _pause.stop();
    // The version is captured now; if an edit lands while the worker runs, _show sees a newer
    // _version and drops this result.
    const quint64 version = _version;
    auto* watcher = new QFutureWatcher<std::shared_ptr<const tiger::SourceAnalysis>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, version] {
        // deleteLater rather than delete, because the watcher is still emitting finished while
        // this runs.
        watcher->deleteLater();
        _show(watcher->result(), version);
    });
    watcher->setFuture(QtConcurrent::run(tiger_check::run, QDir::cleanPath(_path()), _view.wholeText(), _openTexts()));
    emit checkStarted();
}

void TigerAssist::_show(std::shared_ptr<const tiger::SourceAnalysis> analysis, quint64 version)
{
    // A newer edit has a check of its own coming.
    if (version != _version)
        return;
    _analysis = std::move(analysis);
    _analysedVersion = version;
    _view.showProblems(tiger_check::problemsOf(*_analysis));
    _showUses();
    emit checked();
    // The request is cleared before it is replayed, so it is answered only once.
    if (const auto pending = std::exchange(_pendingDefinition, std::nullopt))
        _goToDefinition(pending->first, pending->second);
}

void TigerAssist::_showUses()
{
    QList<TextSpan> spans;
    if (isCurrent()) {
        int line = 0;
        int index = 0;
        _view.getCursorPosition(&line, &index);
        // The caret just after a name counts as on it, as it does right after typing the name.
        std::vector<tiger::SourceRange> uses = _analysis->getUses(positionOf(line, index));
        // Typing "abc" leaves the caret at index 3, past the name's last character at index 2; the
        // retry at index 2 finds it.
        if (uses.empty() && index > 0)
            uses = _analysis->getUses(positionOf(line, index - 1));
        for (const tiger::SourceRange& use : uses)
            spans << tiger_check::spanOf(use);
    }
    // Most caret moves find nothing to box, and had nothing boxed before either.
    if (spans.isEmpty() && !_usesShown)
        return;
    _view.showUses(spans);
    // Remembering whether anything is boxed lets the next empty result clear the boxes once, and
    // later empty results skip the view.
    _usesShown = !spans.isEmpty();
}

QString TigerAssist::_hoverText(int line, int index) const
{
    if (!isCurrent())
        return {};
    return QString::fromStdString(_analysis->getHoverText(positionOf(line, index)).value_or(std::string()));
}

void TigerAssist::_goToDefinition(int line, int index)
{
    // A request on stale text starts a check now instead of waiting for the pause; a later request
    // replaces an earlier one.
    if (!isCurrent()) {
        _pendingDefinition = {line, index};
        _startCheck();
        return;
    }
    const std::optional<tiger::SourceLocation> definition = _analysis->getDefinition(positionOf(line, index));
    if (!definition)
        return;
    const TextSpan span = tiger_check::spanOf(definition->range);
    const QString path = QDir::cleanPath(QString::fromStdString(definition->path));
    if (path != QDir::cleanPath(_path())) {
        // spanOf gives a 0-based line and index, so 1 is added back for the signal's 1-based line
        // and column.
        emit definitionElsewhere(path, span.line + 1, span.index + 1);
        return;
    }
    _view.setCursorPosition(span.line, span.index);
    _view.ensureLineVisible(span.line);
}
