#pragma once

#include "project_button.h"

// "New project". It only says it was pressed; the shell decides where the new-project page goes.
class NewProjectButton : public ProjectButton {
    Q_OBJECT
public:
    explicit NewProjectButton(OPButtonStyle style, QWidget* parent = nullptr);
};
