/*
 * Builds the start page as a welcome pane beside a projects pane, at a 1:2 width ratio. The page
 * does not act on its buttons itself. It forwards the settings, new-project and open-project
 * clicks and the recent list's choice as its own signals for its owner to handle. The theme
 * switcher it holds is passed on to the settings button and the recent list.
 */
#include "starter_page.h"

#include "look/asset_image.h"
#include "look/look_roles.h"
#include "components/buttons/new_project_button.h"
#include "components/buttons/open_project_button.h"
#include "components/buttons/settings_button.h"
#include "components/recent_list/previous_projects_list.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

StarterPage::StarterPage(ThemeSwitcher& themeSwitcher, QWidget* parent) : QWidget(parent), _themeSwitcher(themeSwitcher)
{
    look_roles::setSurface(this, Surface::primaryContainer);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The welcome pane takes one third of the width and the projects pane two thirds.
    layout->addWidget(_buildWelcomePane(), 1);
    layout->addWidget(_buildProjectsPane(), 2);
}

QWidget* StarterPage::_buildWelcomePane()
{
    auto* pane = new QWidget;
    look_roles::setSurface(pane, Surface::background);

    auto* logo = new QLabel;
    // Scaled to fit within 56 by 56 pixels while keeping its aspect ratio, so a wide image comes
    // out less than 56 tall.
    logo->setPixmap(assetImage(QStringLiteral(":/images/fusion.png"))
                        .scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* heading = new QLabel(QStringLiteral("QUILLON"));
    QFont headingFont = heading->font();
    headingFont.setPointSize(headingFont.pointSize() + 14);
    headingFont.setBold(true);
    // Letters are spaced at 110 percent of normal, and the heading is 14 points above the default
    // size and bold.
    headingFont.setLetterSpacing(QFont::PercentageSpacing, 110);
    heading->setFont(headingFont);
    look_roles::setTextRole(heading, TextRole::onPrimaryContainer);

    auto* title = new QHBoxLayout;
    title->setSpacing(12);
    // A stretch on each side centres the logo and heading as one group.
    title->addStretch(1);
    title->addWidget(logo);
    title->addWidget(heading);
    title->addStretch(1);

    auto* welcome = new QLabel(tr("Welcome to the best Java / Tiger IDE."));
    welcome->setAlignment(Qt::AlignHCenter);
    welcome->setWordWrap(true);
    look_roles::setTextRole(welcome, TextRole::onPrimaryContainer);

    auto* settingsButton = new SettingsButton(_themeSwitcher);
    connect(settingsButton, &QAbstractButton::clicked, this, &StarterPage::settingsRequested);
    auto* settings = new QHBoxLayout;
    settings->addWidget(settingsButton);
    settings->addStretch(1);

    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(20, 48, 20, 16);
    layout->setSpacing(14);
    layout->addLayout(title);
    layout->addWidget(welcome);
    // The stretch pushes the settings button to the pane's bottom, and the stretch after it keeps
    // the button on the left.
    layout->addStretch(1);
    layout->addLayout(settings);
    return pane;
}

QWidget* StarterPage::_buildProjectsPane()
{
    auto* pane = new QWidget;
    look_roles::setSurface(pane, Surface::primaryContainer);
    _previousProjects = new PreviousProjectsList(_themeSwitcher);
    connect(_previousProjects, &PreviousProjectsList::projectChosen, this, &StarterPage::recentProjectChosen);

    auto* buttons = new QWidget;
    auto* buttonsLayout = new QHBoxLayout(buttons);
    buttonsLayout->setContentsMargins(0, 0, 0, 0);
    buttonsLayout->setSpacing(10);
    auto* newProject = new NewProjectButton(OPButtonStyle::elevatedButton);
    auto* openProject = new OpenProjectButton(OPButtonStyle::elevatedButton);
    connect(newProject, &QAbstractButton::clicked, this, &StarterPage::newProjectRequested);
    connect(openProject, &QAbstractButton::clicked, this, &StarterPage::openProjectRequested);
    buttonsLayout->addWidget(newProject);
    buttonsLayout->addWidget(openProject);

    // Both share one cell: the buttons lie over the list's top-right corner.
    auto* layout = new QGridLayout(pane);
    // The bottom margin is zero, so the list reaches the page's lower edge.
    layout->setContentsMargins(20, 16, 20, 0);
    layout->addWidget(_previousProjects, 0, 0);
    layout->addWidget(buttons, 0, 0, Qt::AlignTop | Qt::AlignRight);
    // Raised so the buttons stay above the list, which was added to the same cell first.
    buttons->raise();
    // The list's search keeps clear of the buttons by their preferred width plus 16 pixels;
    // buttons 200 pixels wide give an inset of 216.
    _previousProjects->setSearchRightInset(buttons->sizeHint().width() + 16);
    // Giving focus to the page puts it on the list of previous projects.
    setFocusProxy(_previousProjects);
    return pane;
}
