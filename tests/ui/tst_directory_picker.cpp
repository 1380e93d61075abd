/*
 * Drives the real folder picker, which shows a QFileDialog and resumes its coroutine with the
 * result. Each test starts pickDirectory, finds the visible dialog among the top-level widgets,
 * accepts or rejects it, and waits for the continuation. The outer optional records whether any
 * answer arrived. The inner one is the answer itself, empty when cancelled.
 */
#include "shell/file_dialog_directory_picker.h"
#include "../core/test_settings.h"

#include <QApplication>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QFileDialog* openFileDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

} // namespace

class TestDirectoryPicker : public QObject {
    Q_OBJECT

public:
    static void initMain() { test_settings::isolate(); }
private slots:
    void answersWithTheChosenFolder();
    void answersNothingWhenCancelled();
};

void TestDirectoryPicker::answersWithTheChosenFolder()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("chosen");
    FileDialogDirectoryPicker picker;
    std::optional<std::optional<QString>> answer;
    // The continuation runs only after the dialog finishes, so answer stays empty until then.
    picker.pickDirectory(dir.path()).then([&](std::optional<QString> folder) { answer = folder; });

    QTRY_VERIFY(openFileDialog());
    QFileDialog* dialog = openFileDialog();
    // The dialog opens in the folder passed to pickDirectory.
    QCOMPARE(dialog->directory().absolutePath(), dir.path());
    dialog->selectFile(dir.path() + "/chosen");
    // accept is invoked as a slot, which finishes the dialog as if the user confirmed it.
    QMetaObject::invokeMethod(dialog, "accept");
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(*answer, std::optional<QString>(dir.path() + "/chosen"));
}

void TestDirectoryPicker::answersNothingWhenCancelled()
{
    FileDialogDirectoryPicker picker;
    std::optional<std::optional<QString>> answer;
    picker.pickDirectory(QString()).then([&](std::optional<QString> folder) { answer = folder; });

    QTRY_VERIFY(openFileDialog());
    openFileDialog()->reject();
    QTRY_VERIFY(answer.has_value());
    QCOMPARE(*answer, std::nullopt);
}

QTEST_MAIN(TestDirectoryPicker)
#include "tst_directory_picker.moc"
