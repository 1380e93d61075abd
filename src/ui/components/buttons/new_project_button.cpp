#include "new_project_button.h"

#include "shell/app_context.h"
#include "shell/navigator.h"
#include "pages/new_project/new_project_page.h"

NewProjectButton::NewProjectButton(OPButtonStyle style, bool replacePage, AppContext& context, QWidget* parent)
    : ProjectButton(tr("New project"), style, parent)
{
    connect(this, &QPushButton::clicked, this, [&context, replacePage] {
        auto* page = new NewProjectPage(context);
        if (replacePage)
            context.navigator.replaceTop(page);
        else
            context.navigator.push(page);
    });
}
