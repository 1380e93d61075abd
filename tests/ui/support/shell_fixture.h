#pragma once

#include "shell/app_shell.h"
#include "scripted_directory_picker.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

#include <memory>

// A shown application window whose folder picker the test answers.
struct ShellFixture {
    ShellFixture()
    {
        auto scripted = std::make_unique<ScriptedDirectoryPicker>();
        picker = scripted.get();
        shell = std::make_unique<AppShell>(std::move(scripted));
        shell->show();
    }

    template <typename Page>
    Page* topPage() const
    {
        return qobject_cast<Page*>(shell->navigator().top());
    }

    // The dialog of the given type now open over the window, if any.
    template <typename Dialog>
    Dialog* openDialog() const
    {
        for (Dialog* dialog : shell->findChildren<Dialog*>()) {
            if (dialog->isVisible())
                return dialog;
        }
        return nullptr;
    }

    ScriptedDirectoryPicker* picker;
    std::unique_ptr<AppShell> shell;
};
