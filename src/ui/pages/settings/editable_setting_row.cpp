/*
 * Lays out a caption, a fixed-width field and one button that moves the row between read-only and
 * editing. _showEditing sets the flag, the field's enabled state and the button's text and role
 * together, so they cannot disagree. _toggleEdit calls the store before it leaves editing, and
 * Enter in the field saves only while editing.
 */
#include "editable_setting_row.h"

#include "look/look_roles.h"
#include "components/popups/error_popup.h"
#include "error.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

EditableSettingRow::EditableSettingRow(const QString& label, const QString& storedText, Store store, QWidget* parent)
    : QWidget(parent), _store(std::move(store)), _field(new QLineEdit(storedText)), _button(new QPushButton)
{
    auto* caption = new QLabel(label);
    caption->setTextFormat(Qt::PlainText);
    caption->setMinimumWidth(110);
    look_roles::setTextRole(caption, TextRole::primary);

    _field->setFixedWidth(400);
    _button->setCursor(Qt::PointingHandCursor);
    _button->setMinimumWidth(80);
    connect(_button, &QPushButton::clicked, this, &EditableSettingRow::_toggleEdit);
    connect(_field, &QLineEdit::returnPressed, this, [this] {
        if (_editing)
            _toggleEdit();
    });

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 6);
    layout->setSpacing(12);
    layout->addWidget(caption);
    layout->addWidget(_field);
    layout->addWidget(_button);
    layout->addStretch(1);
    // Every row starts read-only, with its button showing Edit.
    _showEditing(false);
}

void EditableSettingRow::_toggleEdit()
{
    if (_editing) {
        try {
            // If the store throws, a popup shows the message and the early return keeps the row in
            // editing with the typed text.
            _store(_field->text());
        } catch (const QuillonError& error) {
            showErrorPopup(window(), tr("Cannot save the setting"), error.message());
            return;
        }
    }
    _showEditing(!_editing);
    // The keyboard stays on the row (not on the field, now read-only), so Escape and Tab go on.
    if (!_editing && _field->hasFocus())
        _button->setFocus(Qt::OtherFocusReason);
}

void EditableSettingRow::_showEditing(bool editing)
{
    _editing = editing;
    _field->setEnabled(editing);
    _button->setText(editing ? tr("Save") : tr("Edit"));
    look_roles::setButtonRole(_button, editing ? ButtonRole::save : ButtonRole::edit);
}
