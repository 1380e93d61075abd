#pragma once

#include "directory_picker.h"

// The platform's folder dialog, shown window-modal over the active window.
class FileDialogDirectoryPicker : public DirectoryPicker {
public:
    QCoro::Task<std::optional<QString>> pickDirectory(const QString& startFolder) override;
};
