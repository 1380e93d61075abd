#pragma once

#include "model/node_type.h"

class Grammar;

// Tiger text for Tiger projects; Java for every other kind, also while the kind is unknown.
const Grammar& grammarFor(ProjectType projectType);
