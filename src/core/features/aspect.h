#pragma once

#include "features/feature.h"

#include <memory>
#include <vector>

enum class AspectType { maven, brindle };

// "AspectType.maven", "AspectType.brindle"
QString aspectTypeName(AspectType type);

// The tool chain that applies to a project, with that chain's shared feature catalogue.
class Aspect {
public:
    explicit Aspect(AspectType type);

    AspectType getType() const { return _type; }
    // The catalogue is shared by every aspect of the same type for the whole run.
    const std::vector<std::unique_ptr<Feature>>& getFeatures() const { return *_features; }

private:
    AspectType _type;
    const std::vector<std::unique_ptr<Feature>>* _features;
};
