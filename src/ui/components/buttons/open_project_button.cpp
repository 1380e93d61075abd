#include "open_project_button.h"

#include "shell/app_context.h"
#include "shell/directory_picker.h"
#include "shell/navigator.h"
#include "shell/project_opener.h"

#include <QPointer>

OpenProjectButton::OpenProjectButton(OPButtonStyle style, bool replacePage, AppContext& context, QWidget* parent)
    : ProjectButton(tr("Open project"), style, parent), _context(context), _replacePage(replacePage)
{
    connect(this, &QPushButton::clicked, this, [this] { _pickAndOpen(); });
}

QCoro::Task<> OpenProjectButton::_pickAndOpen()
{
    QPointer<OpenProjectButton> self(this);
    AppContext& context = _context;
    const PageSlot slot = _replacePage ? PageSlot::inPlace : PageSlot::onTop;
    const std::optional<QString> picked = co_await context.directoryPicker.pickDirectory(QString());
    // The page that held the button may have gone while the picker was open.
    if (!self || !picked)
        co_return;
    openProjectIfPresent(context, *picked, slot);
}
