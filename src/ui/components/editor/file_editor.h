#pragma once

#include "source_file.h"

#include <QString>

// One open file. `code` is the text as last read or saved; the edits made since live in the tab's
// code view, and `hasUnsavedEdits` says whether there are any. Entries are compared by identity.
struct FileEditor {
    QString name;
    QString code;
    QString path;
    LineFormat lineFormat;
    bool readOnly = false;
    bool hasUnsavedEdits = false;
};
