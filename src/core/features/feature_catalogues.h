#pragma once

#include "features/feature.h"

#include <memory>
#include <vector>

namespace feature_catalogues {

// Built on first use, then shared until the program ends; order and content never change.
const std::vector<std::unique_ptr<Feature>>& mavenFeatures();
const std::vector<std::unique_ptr<Feature>>& brindleFeatures();

} // namespace feature_catalogues
