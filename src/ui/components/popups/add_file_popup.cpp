/*
 * Builds a modal dialog with a name field and a read-only location field, and creates the entry
 * when OK is pressed. The chosen folder lives in _location and changes only through _setLocation:
 * once from the constructor, then after each folder picker answer. The field shows the folder's
 * absolute form. OK runs _createFile, which hands the type, the folder and the name to
 * entry_creation::create. A QuillonError puts its message under the fields and keeps the dialog
 * open; otherwise created is emitted with the new path and the dialog is accepted.
 */
#include "add_file_popup.h"

#include "look/look_roles.h"
#include "shell/directory_picker.h"
#include "model/entry_creation.h"
#include "error.h"
#include "model/path_utils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

AddFilePopup::AddFilePopup(FileType type, const QString& startLocation, DirectoryPicker& directoryPicker,
                           QWidget* parent)
    : QDialog(parent),
      _type(type),
      _directoryPicker(directoryPicker),
      _nameField(new QLineEdit(this)),
      _locationField(new QLineEdit(this)),
      _browseButton(new QPushButton(QStringLiteral("Browse"), this)),
      _okButton(new QPushButton(QStringLiteral("OK"), this)),
      _error(new QLabel(this))
{
    setModal(true);
    const QString titleText = type == FileType::file ? QStringLiteral("Create a file") : QStringLiteral("Create a folder");
    setWindowTitle(titleText);
    setFixedWidth(500);
    setMinimumHeight(220);

    auto* title = new QLabel(titleText, this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setContentsMargins(16, 16, 16, 16);

    // A disabled Browse button with the invisible role gives the name row the same widgets as the
    // location row. The two fields therefore get the same width and line up.
    auto* hiddenBrowse = new QPushButton(QStringLiteral("Browse"), this);
    hiddenBrowse->setEnabled(false);
    look_roles::setButtonRole(hiddenBrowse, ButtonRole::invisible);
    // The location can't be typed, so the field never shows a folder other than _location; only
    // the Browse button changes it.
    _locationField->setEnabled(false);

    _error->setObjectName(QStringLiteral("addFileError"));
    _error->setTextFormat(Qt::PlainText);
    _error->setWordWrap(true);
    _error->setContentsMargins(20, 0, 20, 0);
    // The label stays hidden until a creation fails. errorText checks isHidden, so before any
    // failure it reports an empty string.
    _error->hide();

    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    look_roles::setButtonRole(cancel, ButtonRole::secondary);
    look_roles::setButtonRole(_okButton, ButtonRole::save);
    look_roles::setButtonRole(_browseButton, ButtonRole::elevated);
    // As the default button, OK is pressed by Enter in the name field, so Enter attempts the
    // creation.
    _okButton->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 20, 20, 16);
    buttons->setSpacing(10);
    buttons->addWidget(cancel, 1);
    buttons->addWidget(_okButton, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title);
    layout->addWidget(_buildEditableTextField(QStringLiteral("Name:"), _nameField, hiddenBrowse));
    layout->addWidget(_buildEditableTextField(QStringLiteral("Location:"), _locationField, _browseButton));
    layout->addWidget(_error);
    layout->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_okButton, &QPushButton::clicked, this, &AddFilePopup::_createFile);
    connect(_browseButton, &QPushButton::clicked, this, [this] { _browse(); });
    // This runs only after _locationField exists, since _setLocation writes into it.
    _setLocation(startLocation);
    _nameField->setFocus();
}

// The field has stretch 1, so it takes whatever width is left beside the fixed 90-pixel caption
// and the button.
QWidget* AddFilePopup::_buildEditableTextField(const QString& label, QLineEdit* field, QPushButton* browse)
{
    auto* row = new QWidget(this);
    auto* caption = new QLabel(label, row);
    caption->setFixedWidth(90);
    QFont captionFont = caption->font();
    captionFont.setPixelSize(15);
    captionFont.setWeight(QFont::Medium);
    caption->setFont(captionFont);
    look_roles::setTextRole(caption, TextRole::primary);

    field->setFixedHeight(30);
    QFont fieldFont = field->font();
    fieldFont.setPixelSize(12);
    field->setFont(fieldFont);

    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);
    layout->addWidget(caption);
    layout->addSpacing(10);
    layout->addWidget(field, 1);
    layout->addSpacing(30);
    layout->addWidget(browse);
    return row;
}

QString AddFilePopup::errorText() const
{
    return _error->isHidden() ? QString() : _error->text();
}

// _location keeps the path as given, which may be relative. Creation and the created signal use
// it, while the field shows the absolute form.
void AddFilePopup::_setLocation(const QString& location)
{
    _location = location;
    _locationField->setText(path_utils::getAbsolutePath(location));
}

QCoro::Task<> AddFilePopup::_browse()
{
    // The dialog can be closed and deleted while the picker is awaited, so members are touched
    // only if the QPointer still holds it. A nullopt answer leaves the folder as it was.
    QPointer<AddFilePopup> self(this);
    const std::optional<QString> picked = co_await _directoryPicker.pickDirectory(_location);
    if (self && picked)
        self->_setLocation(*picked);
}

void AddFilePopup::_createFile()
{
    try {
        // Only QuillonError is caught here; any other exception type leaves this slot uncaught.
        entry_creation::create(_type, _location, _nameField->text());
    } catch (const QuillonError& error) {
        _error->setText(error.message());
        _error->show();
        return;
    }
    // The new path joins the folder and the trimmed name with a slash. For example, folder
    // "proj/src" and name " a.tig " give "proj/src/a.tig".
    emit created(_location + u'/' + _nameField->text().trimmed());
    accept();
}
