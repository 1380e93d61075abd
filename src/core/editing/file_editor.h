#pragma once

#include "editing/source_file.h"

#include <QFileInfo>
#include <QString>

#include <memory>

// Where a tab's file stands on disk against the text the tab last read or saved.
enum class DiskState {
    asRead,
    // Another program changed it while the tab had unsaved edits; the user has not yet chosen
    // between the two versions.
    changed,
    deleted,
};

// One open file. `code` is the text as last read or saved; the edits made since live in the tab's
// code view, and `hasUnsavedEdits` says whether there are any. Entries are compared by identity.
struct FileEditor {
    QString name;
    QString code;
    QString path;
    LineFormat lineFormat;
    bool readOnly = false;
    bool hasUnsavedEdits = false;
    // The file as last read or saved, to tell another program's change from our own.
    DiskStamp diskStamp;
    DiskState diskState = DiskState::asRead;

    static std::unique_ptr<FileEditor> opened(const QString& path, SourceFile file)
    {
        return std::make_unique<FileEditor>(FileEditor{
            .name = QFileInfo(path).fileName(),
            .code = std::move(file.text),
            .path = path,
            .lineFormat = file.format,
            .readOnly = file.readOnly,
            .hasUnsavedEdits = false,
            .diskStamp = file.stamp,
        });
    }
};
