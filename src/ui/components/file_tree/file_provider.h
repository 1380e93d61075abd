#pragma once

#include <QObject>
#include <QString>

// The workspace's selected file: the full path of the file row last clicked in the tree, empty
// while nothing is selected. Held as a path, not a tree node, because reloading the tree replaces
// every node. Notifies on every selection, also of the file already selected.
class FileProvider : public QObject {
    Q_OBJECT
public:
    explicit FileProvider(QObject* parent = nullptr) : QObject(parent) {}

    const QString& selectedEntity() const { return _selectedEntity; }
    bool hasSelection() const { return !_selectedEntity.isEmpty(); }

    void selectEntity(const QString& path)
    {
        _selectedEntity = path;
        emit changed();
    }

signals:
    void changed();

private:
    QString _selectedEntity;
};
