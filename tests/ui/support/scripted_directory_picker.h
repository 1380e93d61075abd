#pragma once

#include "shell/directory_picker.h"

#include <QQueue>
#include <QStringList>

// Answers folder requests from a script instead of a dialog: each request takes the next queued
// answer (a path, or nothing for a cancelled picker). Remembers the folders each request started in.
class ScriptedDirectoryPicker : public DirectoryPicker {
public:
    void answer(std::optional<QString> folder) { _answers.enqueue(std::move(folder)); }
    const QStringList& startFolders() const { return _startFolders; }

    QCoro::Task<std::optional<QString>> pickDirectory(const QString& startFolder) override
    {
        _startFolders.append(startFolder);
        co_return _answers.isEmpty() ? std::nullopt : _answers.dequeue();
    }

private:
    QQueue<std::optional<QString>> _answers;
    QStringList _startFolders;
};
