#pragma once

#include <QStyledItemDelegate>

class ThemeSwitcher;

// Draws one recent project: its kind's logo, its name and kind over its full path; shaded under
// the pointer and when highlighted, framed where the keyboard is.
class RecentProjectDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 58;
    // The item data that holds the project's kind (a ProjectType as int), which picks the logo.
    static constexpr int kindRole = Qt::UserRole;

    explicit RecentProjectDelegate(ThemeSwitcher& themeSwitcher, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    ThemeSwitcher& _themeSwitcher;
};
