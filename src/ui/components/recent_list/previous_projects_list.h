#pragma once

#include <QStringList>
#include <QWidget>

struct AppContext;
class QLineEdit;
class QListWidget;

// The recent projects as stored when the list was made, with a search field that narrows them.
// A click opens the project over the start page.
class PreviousProjectsList : public QWidget {
    Q_OBJECT
public:
    explicit PreviousProjectsList(AppContext& context, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return _search; }
    QListWidget* list() const { return _list; }
    QStringList shownPaths() const;

    // Keeps the search field clear of whatever is laid over the list's top-right corner.
    void setSearchRightInset(int inset);

private:
    void _showMatching(const QString& query);

    AppContext& _context;
    QStringList _recentPaths;
    QWidget* _searchRow;
    QLineEdit* _search;
    QListWidget* _list;
};
