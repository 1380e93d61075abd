#include "navigator.h"

Navigator::Navigator(QWidget* parent) : QStackedWidget(parent) {}

void Navigator::push(QWidget* page)
{
    setCurrentIndex(addWidget(page));
}

void Navigator::replaceTop(QWidget* page)
{
    QWidget* old = top();
    setCurrentIndex(addWidget(page));
    if (old)
        _dispose(old);
}

void Navigator::pop()
{
    // The bottom page is the home of the window; nothing may take it away.
    if (count() < 2)
        return;
    QWidget* old = top();
    setCurrentIndex(count() - 2);
    _dispose(old);
}

QWidget* Navigator::top() const
{
    return count() == 0 ? nullptr : widget(count() - 1);
}

void Navigator::_dispose(QWidget* page)
{
    removeWidget(page);
    page->hide();
    page->deleteLater();
}
