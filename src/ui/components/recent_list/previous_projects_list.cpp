/*
 * Shows the recent project paths in a list with a search field above it. refresh reads the stored
 * paths, puts them newest first, caches each path's kind in _kinds, and shows either the search
 * row and list or the empty note. It then reruns _showMatching, which rebuilds the items from the
 * paths that match the query and tags each with its kind for the delegate. A click, Enter or the
 * row menu's Open all go through _choose, which emits projectChosen. Remove goes through _forget.
 * An event filter on both the field and the list moves focus and choices between them by key.
 */
#include "previous_projects_list.h"

#include "look/app_look.h"
#include "look/look_roles.h"
#include "look/theme_switcher.h"
#include "components/buttons/painted_icons.h"
#include "components/popups/error_popup.h"
#include "error.h"
#include "model/project_service.h"
#include "prefs/shared_prefs_handler.h"
#include "recent_project_delegate.h"
#include "model/recent_projects_filter.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QIcon magnifierIcon()
{
    // The icon is drawn on a 32-pixel transparent square, with the magnifier inset by 4 pixels on
    // each side.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painted_icons::drawMagnifier(painter, QRectF(4, 4, 24, 24), app_look::outlineGrey());
    return QIcon(pixmap);
}

bool isEnter(const QKeyEvent* key)
{
    // Key_Return is the main keyboard's key and Key_Enter the keypad's; both count.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

} // namespace

PreviousProjectsList::PreviousProjectsList(ThemeSwitcher& themeSwitcher, QWidget* parent)
    : QWidget(parent),
      _themeSwitcher(themeSwitcher),
      _searchRow(new QWidget),
      _search(new QLineEdit),
      _list(new QListWidget),
      _emptyNote(new QLabel)
{
    _search->setPlaceholderText(tr("Search projects"));
    _search->addAction(magnifierIcon(), QLineEdit::LeadingPosition);
    _search->setMinimumHeight(34);
    // With the filter, eventFilter sees the field's key presses before the line edit handles them.
    _search->installEventFilter(this);
    connect(_search, &QLineEdit::textChanged, this, &PreviousProjectsList::_showMatching);

    // The delegate draws each row using the kind stored under kindRole.
    _list->setItemDelegate(new RecentProjectDelegate(_themeSwitcher, _list));
    _list->setMouseTracking(true);
    _list->viewport()->setAttribute(Qt::WA_Hover);
    _list->setSelectionMode(QAbstractItemView::SingleSelection);
    _list->setFocusPolicy(Qt::StrongFocus);
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setUniformItemSizes(true);
    _list->setCursor(Qt::PointingHandCursor);
    _list->setContextMenuPolicy(Qt::CustomContextMenu);
    _list->installEventFilter(this);
    // _choose works with rows, so the clicked item is turned back into its row.
    connect(_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { _choose(_list->row(item)); });
    connect(_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // A right click on empty space below the rows finds no item and opens no menu.
        if (QListWidgetItem* item = _list->itemAt(position))
            showRowMenu(_list->row(item), _list->viewport()->mapToGlobal(position));
    });
    // A theme change repaints the viewport, so the rows pick up the new theme.
    connect(&_themeSwitcher, &ThemeSwitcher::changed, _list->viewport(), qOverload<>(&QWidget::update));

    _emptyNote->setObjectName(QStringLiteral("noRecentProjects"));
    _emptyNote->setText(tr("No recent projects yet.\nStart one with \u201cNew project\u201d, or pick a folder with "
                           "\u201cOpen project\u201d."));
    _emptyNote->setAlignment(Qt::AlignCenter);
    _emptyNote->setWordWrap(true);
    look_roles::setTextRole(_emptyNote, TextRole::muted);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* searchLayout = new QHBoxLayout(_searchRow);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addWidget(_search);
    layout->addWidget(_searchRow);
    layout->addWidget(_list, 1);
    // Both widgets have stretch 1 in the same layout; refresh keeps exactly one of them visible.
    layout->addWidget(_emptyNote, 1);
    // Focus given to this widget goes to the search field.
    setFocusProxy(_search);
    // showEvent calls refresh again, so prefs changed while the widget was hidden show up when it
    // reappears.
    refresh();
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

void PreviousProjectsList::refresh()
{
    // Stored oldest first; shown newest first.
    _recentPaths = shared_prefs_handler::getPreviousProjects();
    std::reverse(_recentPaths.begin(), _recentPaths.end());
    // Kinds are worked out once per refresh, not on each change of the search text.
    _kinds.clear();
    for (const QString& path : std::as_const(_recentPaths))
        _kinds.insert(path, static_cast<int>(ProjectService::kindOf(path)));
    const bool none = _recentPaths.isEmpty();
    _searchRow->setVisible(!none);
    _list->setVisible(!none);
    _emptyNote->setVisible(none);
    // The current query is reapplied, so a search in progress survives the refresh.
    _showMatching(_search->text());
}

QMenu* PreviousProjectsList::showRowMenu(int row, const QPoint& globalPosition)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The path is copied now, so Remove acts on the path that was under the pointer.
    const QString path = _list->item(row)->text();
    menu->addAction(tr("Open"), this, [this, row] { _choose(row); });
    menu->addAction(tr("Remove from the list"), this, [this, path] { _forget(path); });
    // popup doesn't block; the menu deletes itself when closed. The returned pointer reaches it
    // only while it is open.
    menu->popup(globalPosition);
    return menu;
}

void PreviousProjectsList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

bool PreviousProjectsList::eventFilter(QObject* watched, QEvent* event)
{
    // Anything other than a key press passes through untouched.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Down from the search field moves focus to the first row, but only when there is one.
    if (watched == _search && key->key() == Qt::Key_Down && _list->count() > 0) {
        _list->setFocus(Qt::TabFocusReason);
        _list->setCurrentRow(0);
        return true;
    }
    if (watched == _search && isEnter(key) && _list->count() > 0) {
        // With no current row, currentRow is -1 and std::max turns it into 0, so Enter opens the
        // top match.
        _choose(std::max(0, _list->currentRow()));
        return true;
    }
    if (watched == _list && isEnter(key) && _list->currentRow() >= 0) {
        _choose(_list->currentRow());
        return true;
    }
    // Up on the first row, or with no current row, returns focus to the field, so Up and Down move
    // between the two.
    if (watched == _list && key->key() == Qt::Key_Up && _list->currentRow() <= 0) {
        _search->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    // Other keys reach the watched widget as usual.
    return QWidget::eventFilter(watched, event);
}

void PreviousProjectsList::_showMatching(const QString& query)
{
    // The items are rebuilt from scratch for every query, so rows always follow the order
    // filterProjects returns.
    _list->clear();
    for (const QString& path : recent_projects_filter::filterProjects(_recentPaths, query)) {
        auto* item = new QListWidgetItem(path, _list);
        item->setData(RecentProjectDelegate::kindRole, _kinds.value(path));
    }
}

void PreviousProjectsList::_choose(int row)
{
    QListWidgetItem* item = _list->item(row);
    // A row with no item, for example -1, chooses nothing.
    if (!item)
        return;
    // A receiver of projectChosen may delete this widget, so it is checked before refresh.
    const QPointer<PreviousProjectsList> self(this);
    emit projectChosen(item->text());
    // A folder that was gone has left the recent projects; an opened project hid this list.
    if (self && isVisible())
        refresh();
}

void PreviousProjectsList::_forget(const QString& path)
{
    try {
        // A failure is reported in a popup over the top window. refresh runs either way, so the
        // list matches what the prefs now hold.
        shared_prefs_handler::removePreviousProject(path);
    } catch (const QuillonError& error) {
        showErrorPopup(window(), tr("Could not update the recent projects"), error.message());
    }
    refresh();
}
