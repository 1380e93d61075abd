#include "settings_button.h"

#include "shell/app_context.h"
#include "shell/navigator.h"
#include "pages/settings/settings_page.h"

SettingsButton::SettingsButton(AppContext& context, QWidget* parent)
    : IconButton(IconShape::gear, context.themeSwitcher, 30, parent)
{
    setObjectName(QStringLiteral("settingsButton"));
    setToolTip(tr("Settings"));
    connect(this, &QAbstractButton::clicked, this, [&context] { context.navigator.push(new SettingsPage(context)); });
}
