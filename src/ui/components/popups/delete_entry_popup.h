#pragma once

#include <QDialog>

class QPushButton;

// Asks before an entry of the project goes to the trash, naming it and, for a folder, saying
// that what it holds goes with it. Escape and "Cancel" keep everything.
class DeleteEntryPopup : public QDialog {
    Q_OBJECT
public:
    DeleteEntryPopup(const QString& path, bool isFolder, QWidget* parent);

    const QString& path() const { return _path; }
    QPushButton* deleteButton() const { return _delete; }
    QPushButton* cancelButton() const { return _cancel; }

signals:
    void confirmed(const QString& path);

private:
    QString _path;
    QPushButton* _delete;
    QPushButton* _cancel;
};
