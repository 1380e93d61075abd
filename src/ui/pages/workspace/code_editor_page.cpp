#include "code_editor_page.h"

#include "app/app_context.h"
#include "app/look_roles.h"
#include "app/navigator.h"
#include "components/buttons/icon_button.h"
#include "model/node.h"
#include "model/project.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

CodeEditorPage::CodeEditorPage(std::shared_ptr<Project> project, AppContext& context, QWidget* parent)
    : QWidget(parent), _project(std::move(project)), _context(context)
{
    look_roles::setSurface(this, Surface::primary);

    auto* appBar = new QWidget;
    look_roles::setSurface(appBar, Surface::onBackground);
    auto* back = new IconButton(IconShape::backArrow, _context.themeSwitcher, 30);
    back->setObjectName(QStringLiteral("backButton"));
    back->setToolTip(tr("Back"));
    connect(back, &QAbstractButton::clicked, this, [this] { _context.navigator.pop(); });
    auto* rootPath = new QLabel(_project->getRootNode().getPath());
    rootPath->setObjectName(QStringLiteral("rootPath"));
    rootPath->setTextFormat(Qt::PlainText);
    auto* barLayout = new QHBoxLayout(appBar);
    barLayout->setContentsMargins(10, 6, 10, 6);
    barLayout->addWidget(back);
    barLayout->addWidget(rootPath, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(appBar);
    layout->addStretch(1);
}

CodeEditorPage::~CodeEditorPage() = default;
