#include "app/app_shell.h"
#include "app/file_dialog_directory_picker.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication::setOrganizationName(QStringLiteral("Quillon"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    AppShell shell(std::make_unique<FileDialogDirectoryPicker>());
    shell.show();
    return app.exec();
}
