#include "navigator.h"

Navigator::Navigator(QWidget* parent) : QStackedWidget(parent) {}

void Navigator::push(QWidget* page)
{
    setCurrentIndex(addWidget(page));
    _focusTop();
}

void Navigator::replaceTop(QWidget* page)
{
    QWidget* old = top();
    setCurrentIndex(addWidget(page));
    if (old)
        _dispose(old);
    _focusTop();
}

void Navigator::pop()
{
    // The bottom page is the home of the window; nothing may take it away.
    if (count() < 2)
        return;
    QWidget* old = top();
    setCurrentIndex(count() - 2);
    _dispose(old);
    _focusTop();
}

void Navigator::_focusTop()
{
    // A page names the control that should take the keys when it shows (its focus proxy).
    if (QWidget* shown = top())
        shown->setFocus(Qt::OtherFocusReason);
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
