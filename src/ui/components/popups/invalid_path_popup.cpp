/*
 * Builds a fixed-width dialog with a title, a message and an OK button. The message is composed
 * once, from the path's absolute form, and stored, so message() returns exactly the text shown.
 * showInvalidPathPopup puts it on the heap, opens it without blocking and lets it delete itself
 * when closed.
 */
#include "invalid_path_popup.h"

#include "look/look_roles.h"
#include "model/path_utils.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

InvalidPathPopup::InvalidPathPopup(const QString& path, QWidget* parent)
    : QDialog(parent), _message(tr("The path '%1' does not exist.").arg(path_utils::getAbsolutePath(path)))
{
    setWindowTitle(tr("Path does not exist"));
    setFixedWidth(320);

    auto* title = new QLabel(tr("Path does not exist"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 2);
    title->setFont(titleFont);

    auto* message = new QLabel(_message);
    // Plain text makes a path that contains markup characters show literally.
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    QFont messageFont = message->font();
    messageFont.setPointSize(messageFont.pointSize() - 1);
    message->setFont(messageFont);

    auto* ok = new QPushButton(tr("OK"));
    look_roles::setButtonRole(ok, ButtonRole::elevated);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(title);
    layout->addWidget(message);
    layout->addWidget(ok);
}

QString InvalidPathPopup::message() const
{
    return _message;
}

void showInvalidPathPopup(QWidget* parent, const QString& path)
{
    auto* popup = new InvalidPathPopup(path, parent);
    // The caller keeps no pointer, so deletion on close is what frees the popup.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->open();
}
