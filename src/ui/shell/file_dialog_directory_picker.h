#pragma once

#include "directory_picker.h"

// The platform's folder dialog, shown window-modal over the window the user is in.
class FileDialogDirectoryPicker : public DirectoryPicker {
public:
    QCoro::Task<std::optional<QString>> pickDirectory(const QString& startFolder) override;
};
