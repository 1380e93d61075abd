#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

// One stored text on the settings page: a label, a field that is read-only until "Edit" is
// pressed, and the button that switches between "Edit" and "Save". "Save" hands the text to the
// store; if the store refuses, the row stays in editing so the typed text is not lost.
class EditableSettingRow : public QWidget {
    Q_OBJECT
public:
    using Store = std::function<void(const QString&)>;

    EditableSettingRow(const QString& label, const QString& storedText, Store store, QWidget* parent = nullptr);

    bool isEditing() const { return _editing; }
    QLineEdit* field() const { return _field; }
    QPushButton* button() const { return _button; }

private:
    void _toggleEdit();
    void _showEditing(bool editing);

    Store _store;
    QLineEdit* _field;
    QPushButton* _button;
    bool _editing = false;
};
