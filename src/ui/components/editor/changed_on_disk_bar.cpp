/*
 * Lays out the "Changed on disk" message with the Reload and Keep my version buttons in one row.
 * The buttons do nothing here: CodeEditor connects them through the accessors and decides when the
 * bar shows.
 */
#include "changed_on_disk_bar.h"

#include "look/look_roles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ChangedOnDiskBar::ChangedOnDiskBar(QWidget* parent)
    : QWidget(parent),
      _reload(new QPushButton(QStringLiteral("Reload"), this)),
      _keep(new QPushButton(QStringLiteral("Keep my version"), this))
{
    setObjectName(QStringLiteral("changedOnDiskBar"));
    look_roles::setSurface(this, Surface::onBackground);
    auto* message = new QLabel(QStringLiteral("Changed on disk"), this);
    look_roles::setTextRole(message, TextRole::onPrimaryContainer);
    message->setToolTip(QStringLiteral("Another program changed this file after it was read. Reload shows its "
                                       "version; Keep my version keeps yours, and saving then writes over it."));
    look_roles::setButtonRole(_reload, ButtonRole::save);
    look_roles::setButtonRole(_keep, ButtonRole::flat);
    for (QPushButton* button : {_reload, _keep})
        button->setCursor(Qt::PointingHandCursor);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->setSpacing(8);
    // Stretch 1 lets the message take the spare width and keeps the buttons at the right end.
    layout->addWidget(message, 1);
    layout->addWidget(_reload);
    layout->addWidget(_keep);
}
