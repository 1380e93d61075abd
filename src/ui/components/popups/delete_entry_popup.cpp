/*
 * Builds a confirmation dialog for moving one project entry to the trash. The title names the
 * entry by file name, and the message gives the full path, worded differently for a folder. The
 * dialog moves nothing itself; it only emits confirmed with the path.
 */
#include "delete_entry_popup.h"

#include "look/look_roles.h"
#include "question_layout.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

DeleteEntryPopup::DeleteEntryPopup(const QString& path, bool isFolder, QWidget* parent)
    : QDialog(parent),
      _path(path),
      _delete(new QPushButton(QStringLiteral("Move to trash"), this)),
      _cancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setModal(true);
    setWindowTitle(QStringLiteral("Delete %1").arg(QFileInfo(path).fileName()));

    QLabel* title = question_layout::makeTitle(QStringLiteral("Move “%1” to the trash?").arg(QFileInfo(path).fileName()), this);
    auto* message = new QLabel(isFolder ? QStringLiteral("The folder %1 and everything in it go to the trash.").arg(path)
                                        : QStringLiteral("The file %1 goes to the trash.").arg(path),
                               this);
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    message->setMinimumWidth(360);

    look_roles::setButtonRole(_delete, ButtonRole::save);
    look_roles::setButtonRole(_cancel, ButtonRole::secondary);
    // Cancel is the default button, so Enter, like Escape, keeps the entry.
    _cancel->setDefault(true);
    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_delete, &QPushButton::clicked, this, [this] {
        // The dialog is closed before the signal goes out, so whatever confirmed starts runs
        // without this prompt still open.
        done(QDialog::Accepted);
        emit confirmed(_path);
    });

    question_layout::arrange(this, title, message, {_cancel, _delete});
}
