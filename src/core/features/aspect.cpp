/*
 * Names aspect types and binds each Aspect to the catalogue of its type, so all aspects of one
 * type share the same Feature objects.
 */
#include "features/aspect.h"

#include "features/feature_catalogues.h"

QString aspectTypeName(AspectType type)
{
    return type == AspectType::maven ? QStringLiteral("AspectType.maven") : QStringLiteral("AspectType.brindle");
}

Aspect::Aspect(AspectType type)
    : _type(type)
    , _features(type == AspectType::maven ? &feature_catalogues::mavenFeatures()
                                          : &feature_catalogues::brindleFeatures())
{
}
