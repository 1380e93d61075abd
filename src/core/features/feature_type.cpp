/*
 * Gives each FeatureType a name made of the enum name, a dot and the value name, by picking the
 * variant's alternative and switching on its value.
 */
#include "features/feature_type.h"

namespace {

QString valueName(MavenFeature value)
{
    switch (value) {
    case MavenFeature::clean: return QStringLiteral("clean");
    case MavenFeature::compile: return QStringLiteral("compile");
    case MavenFeature::exec: return QStringLiteral("exec");
    case MavenFeature::install: return QStringLiteral("install");
    case MavenFeature::package: return QStringLiteral("package");
    case MavenFeature::test: return QStringLiteral("test");
    case MavenFeature::tree: return QStringLiteral("tree");
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer; the name
    // is then empty.
    return {};
}

QString valueName(TigerFeature value)
{
    switch (value) {
    case TigerFeature::compile: return QStringLiteral("compile");
    case TigerFeature::exec: return QStringLiteral("exec");
    case TigerFeature::remote: return QStringLiteral("remote");
    }
    return {};
}

} // namespace

QString featureTypeName(const FeatureType& type)
{
    if (const auto* maven = std::get_if<MavenFeature>(&type))
        return QStringLiteral("MavenFeature.") + valueName(*maven);
    // Not a MavenFeature, so the TigerFeature alternative is the one held.
    return QStringLiteral("TigerFeature.") + valueName(std::get<TigerFeature>(type));
}
