#include "features/feature_catalogues.h"

namespace feature_catalogues {

const std::vector<std::unique_ptr<Feature>>& mavenFeatures()
{
    static const std::vector<std::unique_ptr<Feature>> catalogue;
    return catalogue;
}

const std::vector<std::unique_ptr<Feature>>& brindleFeatures()
{
    static const std::vector<std::unique_ptr<Feature>> catalogue;
    return catalogue;
}

} // namespace feature_catalogues
