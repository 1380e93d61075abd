#include "previous_projects_list.h"

#include "look/app_look.h"
#include "look/theme_switcher.h"
#include "components/buttons/painted_icons.h"
#include "prefs/shared_prefs_handler.h"
#include "recent_project_delegate.h"
#include "model/recent_projects_filter.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

namespace {

QIcon magnifierIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painted_icons::drawMagnifier(painter, QRectF(4, 4, 24, 24), app_look::outlineGrey());
    return QIcon(pixmap);
}

} // namespace

PreviousProjectsList::PreviousProjectsList(ThemeSwitcher& themeSwitcher, QWidget* parent)
    : QWidget(parent),
      _themeSwitcher(themeSwitcher),
      _recentPaths(shared_prefs_handler::getPreviousProjects()),
      _searchRow(new QWidget),
      _search(new QLineEdit),
      _list(new QListWidget)
{
    _search->setPlaceholderText(tr("Search projects"));
    _search->addAction(magnifierIcon(), QLineEdit::LeadingPosition);
    _search->setMinimumHeight(34);
    connect(_search, &QLineEdit::textChanged, this, &PreviousProjectsList::_showMatching);

    _list->setItemDelegate(new RecentProjectDelegate(_themeSwitcher, _list));
    _list->setMouseTracking(true);
    _list->viewport()->setAttribute(Qt::WA_Hover);
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    _list->setFocusPolicy(Qt::NoFocus);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setUniformItemSizes(true);
    _list->setCursor(Qt::PointingHandCursor);
    connect(_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit projectChosen(item->text()); });
    connect(&_themeSwitcher, &ThemeSwitcher::changed, _list->viewport(), qOverload<>(&QWidget::update));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* searchLayout = new QHBoxLayout(_searchRow);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(_search);
    layout->addWidget(_searchRow);
    layout->addWidget(_list, 1);
    _showMatching(QString());
}

QStringList PreviousProjectsList::shownPaths() const
{
    QStringList paths;
    for (int row = 0; row < _list->count(); ++row)
        paths.append(_list->item(row)->text());
    return paths;
}

void PreviousProjectsList::setSearchRightInset(int inset)
{
    _searchRow->layout()->setContentsMargins(0, 0, inset, 0);
}

void PreviousProjectsList::_showMatching(const QString& query)
{
    _list->clear();
    _list->addItems(recent_projects_filter::filterProjects(_recentPaths, query));
}
