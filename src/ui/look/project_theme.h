#pragma once

#include "app_theme.h"

class Project;

// The theme a project opens in: its first Maven or Tiger aspect decides (java or tiger); a project
// with neither shows in fusion.
AppTheme setProjectTheme(const Project& project);
