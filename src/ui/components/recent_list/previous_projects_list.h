#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class ThemeSwitcher;

// The recent projects as stored when the list was made, with a search field that narrows them.
// A click only says which project was chosen.
class PreviousProjectsList : public QWidget {
    Q_OBJECT
public:
    explicit PreviousProjectsList(ThemeSwitcher& themeSwitcher, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return _search; }
    QListWidget* list() const { return _list; }
    QStringList shownPaths() const;

    // Keeps the search field clear of whatever is laid over the list's top-right corner.
    void setSearchRightInset(int inset);

signals:
    void projectChosen(const QString& path);

private:
    void _showMatching(const QString& query);

    ThemeSwitcher& _themeSwitcher;
    QStringList _recentPaths;
    QWidget* _searchRow;
    QLineEdit* _search;
    QListWidget* _list;
};
