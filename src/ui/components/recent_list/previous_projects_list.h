#pragma once

#include <QHash>
#include <QStringList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class ThemeSwitcher;

// The recent projects with a search field that narrows them, read again each time the list
// shows, so a project created or opened since is at the top. A click, or Enter on the highlighted
// row, only says which project was chosen; Down from the search field moves into the list. A
// row's menu removes it from the recent projects. With none recent, a note says how to begin.
class PreviousProjectsList : public QWidget {
    Q_OBJECT
public:
    explicit PreviousProjectsList(ThemeSwitcher& themeSwitcher, QWidget* parent = nullptr);

    QLineEdit* searchField() const { return _search; }
    QListWidget* list() const { return _list; }
    QLabel* emptyNote() const { return _emptyNote; }
    QStringList shownPaths() const;

    // Keeps the search field clear of whatever is laid over the list's top-right corner.
    void setSearchRightInset(int inset);
    // Reads the recent projects again.
    void refresh();
    // The menu of the row, shown at the global position.
    QMenu* showRowMenu(int row, const QPoint& globalPosition);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void projectChosen(const QString& path);

private:
    void _showMatching(const QString& query);
    void _choose(int row);
    void _forget(const QString& path);

    ThemeSwitcher& _themeSwitcher;
    QStringList _recentPaths;
    // Each recent project's kind (a ProjectType as int), looked up on disk once per refresh, not
    // at every keystroke in the search field.
    QHash<QString, int> _kinds;
    QWidget* _searchRow;
    QLineEdit* _search;
    QListWidget* _list;
    QLabel* _emptyNote;
};
