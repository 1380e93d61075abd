#include "output/live_output.h"

#include "error.h"
#include "output/colour_codes.h"
#include "output/file_utils.h"

namespace {

// Short enough that lines seem to appear as they are printed, long enough that the pane, which
// reads the whole file after each write, keeps up with a flood.
constexpr int pauseMilliseconds = 50;

} // namespace

LiveOutput::LiveOutput(QString rootPath, QObject* parent) : QObject(parent), _rootPath(std::move(rootPath))
{
    _pause.setSingleShot(true);
    _pause.setInterval(pauseMilliseconds);
    connect(&_pause, &QTimer::timeout, this, [this] {
        if (!_pending.isEmpty())
            _write();
    });
}

void LiveOutput::append(const QString& lines)
{
    if (_failed)
        return;
    _pending += lines;
    if (!_pause.isActive())
        _write();
}

ProcessEcho LiveOutput::bothChannels()
{
    const auto sink = [this](const QString& lines) { append(lines); };
    return {sink, sink};
}

ProcessEcho LiveOutput::errorsOnly()
{
    return {{}, [this](const QString& lines) { append(lines); }};
}

void LiveOutput::_write()
{
    // Colour codes never span a line end, and only whole lines arrive here.
    const QString text = colour_codes::strip(_pending);
    _pending.clear();
    try {
        file_utils::appendOutput(text, _rootPath);
    } catch (const QuillonError&) {
        _failed = true;
        return;
    }
    _pause.start();
}
