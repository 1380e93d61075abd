#pragma once

#include "op_button_style.h"

#include <QPushButton>

// The shared look of the "New project" and "Open project" buttons.
class ProjectButton : public QPushButton {
    Q_OBJECT
public:
    ProjectButton(const QString& label, OPButtonStyle style, QWidget* parent = nullptr);
};
