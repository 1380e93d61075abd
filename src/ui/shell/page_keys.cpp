/*
 * Lets a page react to Escape through a filter object that the page owns, so the filter is
 * destroyed along with the page.
 */
#include "page_keys.h"

#include <QKeyEvent>
#include <QWidget>

namespace page_keys {

namespace {

class EscapeFilter : public QObject {
public:
    EscapeFilter(QWidget* page, std::function<void()> leave) : QObject(page), _leave(std::move(leave)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        // Every other event passes on untouched; an Escape press is consumed once leave has run.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return false;
        _leave();
        return true;
    }

private:
    std::function<void()> _leave;
};

} // namespace

void onEscape(QWidget* page, std::function<void()> leave)
{
    page->installEventFilter(new EscapeFilter(page, std::move(leave)));
}

} // namespace page_keys
