#pragma once

#include <QStackedWidget>

// The page stack of the window. The page on top is the one shown; a page that leaves the stack is
// destroyed (later, so a page may pop itself from one of its own signal handlers).
class Navigator : public QStackedWidget {
    Q_OBJECT
public:
    explicit Navigator(QWidget* parent = nullptr);

    void push(QWidget* page);
    void replaceTop(QWidget* page);
    void pop();

    QWidget* top() const;
    int depth() const { return count(); }

private:
    void _dispose(QWidget* page);
    void _focusTop();
};
