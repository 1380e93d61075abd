#pragma once

#include "grammar.h"

#include <QString>

// The classified runs of a text as "[text]class" items separated by spaces, for tables that a
// reader can check by eye. Built on the token dump, so it shows exactly what the tools print.
QString describeTokens(const Grammar& grammar, const QString& text);
