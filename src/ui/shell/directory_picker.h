#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

// Asks the user for a folder. Completes with the chosen folder's path, or nothing when the user
// cancelled. An empty start folder leaves the choice of the first folder shown to the picker.
class DirectoryPicker {
public:
    virtual ~DirectoryPicker() = default;
    virtual QCoro::Task<std::optional<QString>> pickDirectory(const QString& startFolder) = 0;
};
