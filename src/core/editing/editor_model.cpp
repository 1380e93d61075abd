/*
 * Holds the open tabs as owned entries in a vector, with the most recently opened tab first,
 * together with the active position. Every mutating method changes an entry or the list and then
 * emits changed; reloadFile emits reloaded first. Entries are found either by path, reduced to one
 * key per file, or by identity. A save takes the stamp that source_file::write returns, and
 * changedOnDisk compares a fresh stamp with it, reading the content only when the stamps differ.
 */
#include "editor_model.h"

#include "error.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Two spellings of one file must find the same tab.
QString samePathKey(const QString& path)
{
    // canonicalFilePath is empty for a file that doesn't exist, so the absolute path stands in;
    // "a/../b.txt" and "b.txt" give the same key, and a symbolic link gives its target's.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

EditorModel::EditorModel(EditorModelStyle style, QObject* parent) : QObject(parent), _style(std::move(style)) {}

int EditorModel::indexOfPath(const QString& path) const
{
    // Each entry's key is worked out again on every call, a file-system lookup per open tab.
    const QString key = samePathKey(path);
    for (size_t index = 0; index < _allFiles.size(); ++index) {
        if (samePathKey(_allFiles[index]->path) == key)
            return int(index);
    }
    return -1;
}

int EditorModel::indexOf(const FileEditor& entry) const
{
    const auto found = std::find_if(_allFiles.begin(), _allFiles.end(),
                                    [&entry](const auto& candidate) { return candidate.get() == &entry; });
    return found == _allFiles.end() ? -1 : int(found - _allFiles.begin());
}

bool EditorModel::hasUnsavedEdits() const
{
    return std::any_of(_allFiles.begin(), _allFiles.end(), [](const auto& entry) { return entry->hasUnsavedEdits; });
}

void EditorModel::setStyle(const EditorModelStyle& style)
{
    _style = style;
    emit changed();
}

void EditorModel::openFile(std::unique_ptr<FileEditor> entry)
{
    // Inserting at the front moves every other tab's index up by one.
    _allFiles.insert(_allFiles.begin(), std::move(entry));
    _currentPositionInFiles = 0;
    emit changed();
}

void EditorModel::updateCodeOfIndex(int index, const QString& code)
{
    FileEditor& entry = getFileWithIndex(index);
    // Thrown before writing, so neither the file nor the entry changes.
    if (entry.readOnly)
        throw QuillonError(QStringLiteral("Cannot save %1: it was not read as text, and saving would overwrite it.").arg(entry.path));
    // If the write throws, the lines below don't run and the entry keeps its old code, stamp and
    // state.
    entry.diskStamp = source_file::write(entry.path, code, entry.lineFormat);
    entry.code = code;
    entry.diskState = DiskState::asRead;
    emit changed();
}

void EditorModel::setHasUnsavedEdits(FileEditor& entry, bool hasUnsavedEdits)
{
    entry.hasUnsavedEdits = hasUnsavedEdits;
    emit changed();
}

bool EditorModel::changedOnDisk(const FileEditor& entry) const
{
    const DiskStamp now = DiskStamp::of(entry.path);
    // A missing file or an unchanged stamp ends the check without reading the file.
    if (!now.exists || now == entry.diskStamp)
        return false;
    // Touching a file, or writing the same text again, changes the stamp but nothing the user has.
    const SourceFile onDisk = source_file::read(entry.path);
    // A file that reads as read-only counts as changed, since its text can't be compared.
    return onDisk.readOnly || onDisk.text != entry.code || onDisk.format != entry.lineFormat;
}

void EditorModel::reloadFile(FileEditor& entry, SourceFile file)
{
    entry.code = std::move(file.text);
    entry.lineFormat = file.format;
    entry.readOnly = file.readOnly;
    entry.diskStamp = file.stamp;
    entry.diskState = DiskState::asRead;
    emit reloaded(entry);
    emit changed();
}

void EditorModel::noteSameOnDisk(FileEditor& entry, const DiskStamp& stamp)
{
    entry.diskStamp = stamp;
    entry.diskState = DiskState::asRead;
    emit changed();
}

void EditorModel::setDiskState(FileEditor& entry, DiskState state)
{
    entry.diskState = state;
    emit changed();
}

void EditorModel::setPath(FileEditor& entry, const QString& path)
{
    entry.path = path;
    entry.name = QFileInfo(path).fileName();
    emit changed();
}

void EditorModel::keepMyVersion(FileEditor& entry)
{
    noteSameOnDisk(entry, DiskStamp::of(entry.path));
}

void EditorModel::closeFile(const FileEditor& entry)
{
    const int index = indexOf(entry);
    if (index < 0)
        return;
    _allFiles.erase(_allFiles.begin() + index);
    // Closing a tab left of the active one moves the index left, so the same tab stays active:
    // with tabs 0 to 3, active 2, closing 0 gives 1.
    if (index < _currentPositionInFiles)
        --_currentPositionInFiles;
    // Closing the active tab keeps its index, now the right neighbour; if it was last, the clamp
    // picks the new last tab. With no tabs left, max gives 0.
    _currentPositionInFiles = std::clamp(_currentPositionInFiles, 0, std::max(0, numberOfFiles() - 1));
    emit changed();
}

void EditorModel::changeIndexTo(int index)
{
    // Out-of-range indices are clamped: 7 with three tabs gives 2, and -1 gives 0.
    _currentPositionInFiles = std::clamp(index, 0, std::max(0, numberOfFiles() - 1));
    emit changed();
}
