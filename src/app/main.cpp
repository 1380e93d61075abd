#include "process/tool_groups.h"
#include "shell/app_shell.h"
#include "shell/file_dialog_directory_picker.h"

#include <QApplication>
#include <QLocale>

#include <csignal>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The tools run in process groups of their own, which a kill of this program doesn't reach.
    tool_groups::stopOnSignals({SIGTERM});
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    QApplication::setOrganizationName(QStringLiteral("Quillon"));
    // Lets the desktop match the window with the installed menu entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("quillon"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    AppShell shell(std::make_unique<FileDialogDirectoryPicker>());
    shell.show();
    return app.exec();
}
