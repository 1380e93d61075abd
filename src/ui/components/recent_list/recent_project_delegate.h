#pragma once

#include <QStyledItemDelegate>

class ThemeSwitcher;

// Draws one recent project as two lines, its name over its full path, shaded under the pointer.
class RecentProjectDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 58;

    explicit RecentProjectDelegate(ThemeSwitcher& themeSwitcher, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ThemeSwitcher& _themeSwitcher;
};
