#include "file_dialog_directory_picker.h"

#include <QApplication>
#include <QCoroSignal>
#include <QFileDialog>
#include <QPointer>

namespace {

// The dialog belongs to the window the user is in. A window that is already hidden (a prompt just
// answered, deleted a moment later) would take the dialog down with it; its owner takes its place.
QWidget* ownerWindow()
{
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    while (owner && !owner->isVisible() && owner->parentWidget())
        owner = owner->parentWidget()->window();
    return owner;
}

} // namespace

QCoro::Task<std::optional<QString>> FileDialogDirectoryPicker::pickDirectory(const QString& startFolder)
{
    auto* dialog = new QFileDialog(ownerWindow(), QString(), startFolder);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    QPointer<QFileDialog> guard(dialog);
    dialog->open();
    // The answer arrives queued, after the dialog has closed; it is read before the dialog goes.
    const int result = co_await qCoro(dialog, &QDialog::finished);
    if (!guard)
        co_return std::nullopt;
    const QStringList chosen = guard->selectedFiles();
    guard->deleteLater();
    if (result != QDialog::Accepted || chosen.isEmpty())
        co_return std::nullopt;
    co_return chosen.constFirst();
}
