#pragma once

#include "app_theme.h"

class Project;

// The theme a project opens in: java or tiger by the project's kind; a project of neither kind
// shows in fusion.
AppTheme setProjectTheme(const Project& project);
