#include "app_shell.h"

#include "pages/start/starter_page.h"
#include "look/theme_look.h"

#include <QVBoxLayout>

AppShell::AppShell(std::unique_ptr<DirectoryPicker> directoryPicker, QWidget* parent)
    : QWidget(parent),
      _navigator(new Navigator),
      _directoryPicker(std::move(directoryPicker)),
      _context{_themeSwitcher, *_navigator, *_directoryPicker}
{
    setWindowTitle(QStringLiteral("Quillon"));
    resize(1100, 700);
    setMinimumSize(720, 480);
    new ThemeLook(_themeSwitcher, this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_navigator);
    _navigator->push(new StarterPage(_context));
}

AppShell::~AppShell()
{
    // Pages borrow the theme holder and the picker, which die with this object's members; the
    // pages must go first.
    delete _navigator;
}
