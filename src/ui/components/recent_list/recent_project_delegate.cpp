#include "recent_project_delegate.h"

#include "look/app_look.h"
#include "look/theme_switcher.h"
#include "model/recent_projects_filter.h"

#include <QPainter>

RecentProjectDelegate::RecentProjectDelegate(ThemeSwitcher& themeSwitcher, QObject* parent)
    : QStyledItemDelegate(parent), _themeSwitcher(themeSwitcher)
{
}

void RecentProjectDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Theme& theme = _themeSwitcher.currentTheme();
    const QString path = index.data(Qt::DisplayRole).toString();
    painter->save();
    if (option.state & QStyle::State_MouseOver)
        painter->fillRect(option.rect, theme.onBackground);

    const QRect text = option.rect.adjusted(20, 8, -20, -8);
    QFont nameFont = option.font;
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.25);
    nameFont.setWeight(QFont::Medium);
    QFont pathFont = option.font;
    pathFont.setPointSizeF(pathFont.pointSizeF() * 0.9);

    const QFontMetrics nameMetrics(nameFont);
    const QRect nameRect(text.left(), text.top(), text.width(), nameMetrics.height());
    const QRect pathRect(text.left(), nameRect.bottom() + 3, text.width(), text.bottom() - nameRect.bottom() - 3);

    painter->setFont(nameFont);
    painter->setPen(theme.primary);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(recent_projects_filter::getProjectName(path), Qt::ElideRight, nameRect.width()));
    painter->setFont(pathFont);
    painter->setPen(app_look::subduedWhite());
    painter->drawText(pathRect, Qt::AlignLeft | Qt::AlignTop,
                      QFontMetrics(pathFont).elidedText(path, Qt::ElideMiddle, pathRect.width()));
    painter->restore();
}

QSize RecentProjectDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), rowHeight};
}
