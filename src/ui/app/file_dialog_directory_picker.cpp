/*
 * Shows a directory-only QFileDialog over the active window and suspends the coroutine until the
 * dialog finishes, then yields the first selected folder, or nothing if it was cancelled or
 * nothing was selected.
 */
#include "file_dialog_directory_picker.h"

#include <QApplication>
#include <QCoroSignal>
#include <QPointer>
#include <QFileDialog>

QCoro::Task<std::optional<QString>> FileDialogDirectoryPicker::pickDirectory(const QString& startFolder)
{
    auto* dialog = new QFileDialog(QApplication::activeWindow(), QString(), startFolder);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    // The guard becomes null if the dialog is destroyed before the coroutine resumes, so it is
    // checked before selectedFiles is read.
    QPointer<QFileDialog> guard(dialog);
    // open() returns at once; the result arrives through the finished signal.
    dialog->open();
    const int result = co_await qCoro(dialog, &QDialog::finished);
    if (!guard || result != QDialog::Accepted || guard->selectedFiles().isEmpty())
        co_return std::nullopt;
    co_return guard->selectedFiles().constFirst();
}
