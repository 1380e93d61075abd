#pragma once

#include "project_button.h"

#include <QCoro/QCoroTask>

struct AppContext;

// Asks for a folder and opens it as a project: over the current page, or in its place when
// replacePage is set. A folder that has gone missing is reported and forgotten.
class OpenProjectButton : public ProjectButton {
    Q_OBJECT
public:
    OpenProjectButton(OPButtonStyle style, bool replacePage, AppContext& context, QWidget* parent = nullptr);

private:
    QCoro::Task<> _pickAndOpen();

    AppContext& _context;
    bool _replacePage;
};
