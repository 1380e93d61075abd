#pragma once

#include "project_button.h"

// "Open project". It only says it was pressed; the shell asks for the folder and opens it.
class OpenProjectButton : public ProjectButton {
    Q_OBJECT
public:
    explicit OpenProjectButton(OPButtonStyle style, QWidget* parent = nullptr);
};
