#include "output_file_watch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The bytes up to the end of the last whole UTF-8 character. A read can land while a run is
// appending, with the last character only partly written; its rest comes with the next read,
// which the write's own change notice brings.
qsizetype wholeCharactersLength(const QByteArray& bytes)
{
    for (qsizetype lead = bytes.size() - 1; lead >= 0 && lead >= bytes.size() - 4; --lead) {
        const auto byte = static_cast<unsigned char>(bytes[lead]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: its character starts further back
        const qsizetype length = byte < 0xC0 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
        return bytes.size() - lead >= length ? bytes.size() : lead;
    }
    return bytes.size();
}

// A missing, unreadable or undecodable file reads as no output at all.
OutputLines readOutputLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(QByteArrayView(bytes).first(wholeCharactersLength(bytes)));
    if (decoder.hasError())
        return {};
    return OutputLines(std::move(text));
}

} // namespace

OutputFileWatch::OutputFileWatch(const QString& rootPath, const QString& outputFilePath, QObject* parent)
    : QObject(parent),
      _rootPath(QDir::cleanPath(rootPath)),
      _outputFolderPath(QFileInfo(outputFilePath).absolutePath()),
      _outputFilePath(QFileInfo(outputFilePath).absoluteFilePath())
{
    connect(&_watcher, &QFileSystemWatcher::fileChanged, this, &OutputFileWatch::_read);
    connect(&_watcher, &QFileSystemWatcher::directoryChanged, this, &OutputFileWatch::_onFolderChanged);
    connect(&_reading, &QFutureWatcher<OutputLines>::finished, this, &OutputFileWatch::_onReadFinished);
    _watchWhatExists();
    _outputFileExisted = QFileInfo::exists(_outputFilePath);
    if (_outputFileExisted)
        _read();
}

void OutputFileWatch::_watchWhatExists()
{
    const auto watch = [this](const QString& path) {
        if (!_watcher.files().contains(path) && !_watcher.directories().contains(path))
            _watcher.addPath(path);
    };
    if (QFileInfo(_outputFolderPath).isDir()) {
        watch(_outputFolderPath);
        if (QFileInfo::exists(_outputFilePath))
            watch(_outputFilePath);
    } else if (QFileInfo(_rootPath).isDir()) {
        watch(_rootPath);
    }
}

// A folder event says only that some entry changed; the file is read again only when it came or
// went, so other files in the output folder cause no re-read.
void OutputFileWatch::_onFolderChanged()
{
    _watchWhatExists();
    const bool exists = QFileInfo::exists(_outputFilePath);
    if (exists != _outputFileExisted) {
        _outputFileExisted = exists;
        _read();
    }
}

void OutputFileWatch::_read()
{
    // An editor that saves by renaming drops the watch on the old file; watch the new one.
    _watchWhatExists();
    if (_reading.isRunning()) {
        _readAgain = true;
        return;
    }
    _reading.setFuture(QtConcurrent::run(readOutputLines, _outputFilePath));
}

void OutputFileWatch::_onReadFinished()
{
    _lines = _reading.result();
    if (_readAgain) {
        _readAgain = false;
        _read();
    }
    emit linesChanged();
}
