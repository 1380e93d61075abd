#pragma once

#include "app_context.h"
#include "directory_picker.h"
#include "navigator.h"
#include "router.h"
#include "look/theme_switcher.h"

#include <QWidget>

#include <memory>

// The application's one window: it owns the theme holder, the page stack with the start page at
// its bottom, and the folder picker, and keeps the look in step with the theme. Its title is the
// shown page's (the open project's name); it opens where the user last closed it.
class AppShell : public QWidget {
    Q_OBJECT
public:
    explicit AppShell(std::unique_ptr<DirectoryPicker> directoryPicker, QWidget* parent = nullptr);
    ~AppShell() override;

    Navigator& navigator() { return *_navigator; }
    ThemeSwitcher& themeSwitcher() { return _themeSwitcher; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void _followPage();

    ThemeSwitcher _themeSwitcher;
    Navigator* _navigator;
    std::unique_ptr<DirectoryPicker> _directoryPicker;
    AppContext _context;
    Router _router;
};
