#include "app_shell.h"

#include "window_placement.h"
#include "error.h"
#include "look/asset_image.h"
#include "look/theme_look.h"
#include "shell_shortcuts.h"

#include <QCloseEvent>
#include <QVBoxLayout>

AppShell::AppShell(std::unique_ptr<DirectoryPicker> directoryPicker, QWidget* parent)
    : QWidget(parent),
      _navigator(new Navigator),
      _directoryPicker(std::move(directoryPicker)),
      _context{_themeSwitcher, *_navigator, *_directoryPicker},
      _router(_context)
{
    setWindowIcon(QIcon(assetImage(QStringLiteral(":/images/fusion.png"))));
    setMinimumSize(720, 480);
    window_placement::restore(*this);
    connect(_navigator, &QStackedWidget::currentChanged, this, &AppShell::_followPage);
    new ThemeLook(_themeSwitcher, this);
    new ShellShortcuts(_router, *_navigator, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_navigator);
    _router.showStart();
    _followPage();
}

void AppShell::_followPage()
{
    const QWidget* page = _navigator->currentWidget();
    setWindowTitle(page && !page->windowTitle().isEmpty() ? page->windowTitle() : QStringLiteral("Quillon"));
}

void AppShell::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    try {
        window_placement::save(*this);
    } catch (const QuillonError& error) {
        // The window is going away; the next start opens at the first size instead.
        qWarning("%s", qPrintable(error.message()));
    }
}

AppShell::~AppShell()
{
    // Pages borrow the theme holder and the picker, which die with this object's members; the
    // pages must go first.
    delete _navigator;
}
