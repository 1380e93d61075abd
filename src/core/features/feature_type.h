#pragma once

#include <QString>

#include <variant>

enum class MavenFeature { clean, compile, exec, install, package, test, tree };
enum class TigerFeature { compile, exec, remote };

// A Maven value never equals a Tiger value, even where the names agree: the variant compares
// the alternative first. Compare with FeatureType{MavenFeature::exec}.
using FeatureType = std::variant<MavenFeature, TigerFeature>;

// "MavenFeature.exec", "TigerFeature.remote", ...
QString featureTypeName(const FeatureType& type);
