#pragma once

#include "project_button.h"

struct AppContext;

// Shows the new-project page: over the current page, or in its place when replacePage is set.
class NewProjectButton : public ProjectButton {
    Q_OBJECT
public:
    NewProjectButton(OPButtonStyle style, bool replacePage, AppContext& context, QWidget* parent = nullptr);
};
