/*
 * Paints each recent-project row by hand from two pieces of item data: the display text, which is
 * the project's path, and kindRole, which names its kind. The kind picks a logo and a label on the
 * right, the name goes in larger type at the top left, and the full path goes below it. Colours
 * come from the current theme on every paint, so a theme switch shows at the next repaint. Every
 * row has the same fixed height.
 */
#include "recent_project_delegate.h"

#include "look/app_look.h"
#include "look/asset_image.h"
#include "look/theme_switcher.h"
#include "model/node_type.h"
#include "model/recent_projects_filter.h"

#include <QPainter>

namespace {

// Edge of the square the logo is drawn into; the pixmaps are decoded at twice this size, and
// drawPixmap scales them down into the square.
constexpr int logoSize = 32;

// The kind's name and logo image; a folder no longer there has neither.
QString kindName(ProjectType type)
{
    switch (type) {
    case ProjectType::java:
        return QObject::tr("Java");
    case ProjectType::tiger:
        return QObject::tr("Tiger");
    case ProjectType::nan:
        break;
    }
    return QObject::tr("Folder not found");
}

// Decoded and scaled once: rows are painted on every scroll and hover.
QPixmap logoOf(ProjectType type)
{
    static const QPixmap java = assetImage(QStringLiteral(":/images/java.png"))
                                    .scaled(logoSize * 2, logoSize * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    static const QPixmap tiger = assetImage(QStringLiteral(":/images/tiger.png"))
                                     .scaled(logoSize * 2, logoSize * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    switch (type) {
    case ProjectType::java:
        return java;
    case ProjectType::tiger:
        return tiger;
    case ProjectType::nan:
        break;
    }
    // ProjectType::nan, and any value outside the cases, gives a null pixmap, so paint draws no
    // logo for it.
    return {};
}

} // namespace

RecentProjectDelegate::RecentProjectDelegate(ThemeSwitcher& themeSwitcher, QObject* parent)
    : QStyledItemDelegate(parent), _themeSwitcher(themeSwitcher)
{
}

void RecentProjectDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const Theme& theme = _themeSwitcher.currentTheme();
    const QString path = index.data(Qt::DisplayRole).toString();
    const auto type = static_cast<ProjectType>(index.data(kindRole).toInt());
    // save and restore bracket every change to the hints, pen, brush and font, so the view's next
    // row starts from the painter state it had before.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & (QStyle::State_MouseOver | QStyle::State_Selected))
        painter->fillRect(option.rect, theme.onBackground);
    // The keyboard's row is framed, whatever the pointer shades.
    if ((option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_Selected)) {
        painter->setPen(QPen(theme.primary, 2));
        painter->setBrush(Qt::NoBrush);
        // Inset by 2 so the 2-pixel pen stays inside the row's rect instead of being cut at its
        // edges.
        painter->drawRoundedRect(QRectF(option.rect).adjusted(2, 2, -2, -2), 6, 6);
    }

    // Centred vertically: in a 58-high row starting at y 0, center().y() is 28, so the logo spans
    // y 12 to 43.
    const QRect logoRect(option.rect.left() + 16, option.rect.center().y() - logoSize / 2, logoSize, logoSize);
    if (const QPixmap logo = logoOf(type); !logo.isNull())
        painter->drawPixmap(logoRect, logo);

    // Text starts past the logo and a 14-pixel gap, 62 pixels from the row's left, and keeps 8
    // pixels clear at the top and bottom.
    const QRect text = option.rect.adjusted(16 + logoSize + 14, 8, -20, -8);
    QFont nameFont = option.font;
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.25);
    nameFont.setWeight(QFont::Medium);
    QFont pathFont = option.font;
    pathFont.setPointSizeF(pathFont.pointSizeF() * 0.9);

    const QFontMetrics nameMetrics(nameFont);
    const QFontMetrics pathMetrics(pathFont);
    const QString kind = kindName(type);
    const int kindWidth = pathMetrics.horizontalAdvance(kind);
    // The name gets what the kind label leaves: a 400-wide row gives a text area 318 wide, so a
    // kind 40 wide leaves the name 266, with a 12-pixel gap between them.
    const QRect nameRect(text.left(), text.top(), text.width() - kindWidth - 12, nameMetrics.height());
    const QRect kindRect(text.right() - kindWidth, text.top(), kindWidth, nameMetrics.height());
    const QRect pathRect(text.left(), nameRect.bottom() + 3, text.width(), text.bottom() - nameRect.bottom() - 3);

    painter->setFont(nameFont);
    painter->setPen(theme.primary);
    painter->drawText(nameRect, Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(recent_projects_filter::getProjectName(path), Qt::ElideRight, nameRect.width()));
    painter->setFont(pathFont);
    painter->setPen(app_look::outlineGrey());
    painter->drawText(kindRect, Qt::AlignRight | Qt::AlignVCenter, kind);
    painter->setPen(app_look::subduedWhite());
    // Middle elision keeps both the start and the end of a long path visible.
    painter->drawText(pathRect, Qt::AlignLeft | Qt::AlignTop, pathMetrics.elidedText(path, Qt::ElideMiddle, pathRect.width()));
    painter->restore();
}

QSize RecentProjectDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Only the height is fixed; the width follows the view's.
    return {option.rect.width(), rowHeight};
}
