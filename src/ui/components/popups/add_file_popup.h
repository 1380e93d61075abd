#pragma once

#include "model/node_type.h"

#include <QCoro/QCoroTask>
#include <QDialog>

class DirectoryPicker;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the name and folder of a new file or folder and creates it. The folder starts as the
// one holding the selected file, or the project root; it is changed only through the folder
// picker. A refused or failed creation keeps the dialog open with the reason under the fields.
class AddFilePopup : public QDialog {
    Q_OBJECT
public:
    AddFilePopup(FileType type, const QString& startLocation, DirectoryPicker& directoryPicker, QWidget* parent);

    QLineEdit* nameField() const { return _nameField; }
    QLineEdit* locationField() const { return _locationField; }
    QPushButton* browseButton() const { return _browseButton; }
    QPushButton* okButton() const { return _okButton; }
    QString location() const { return _location; }
    QString errorText() const;

signals:
    // After a creation that succeeded, with the new entry's path.
    void created(const QString& path);

private:
    QWidget* _buildEditableTextField(const QString& label, QLineEdit* field, QPushButton* browse);
    void _setLocation(const QString& location);
    QCoro::Task<> _browse();
    void _createFile();

    FileType _type;
    DirectoryPicker& _directoryPicker;
    QString _location;
    QLineEdit* _nameField;
    QLineEdit* _locationField;
    QPushButton* _browseButton;
    QPushButton* _okButton;
    QLabel* _error;
};
