/*
 * Builds a ServerResponse from the service's JSON reply, throwing when the output text is missing.
 */
#include "features/tiger/server_response.h"

#include "error.h"

ServerResponse ServerResponse::fromJson(const QJsonObject& json)
{
    const QJsonValue output = json.value(QStringLiteral("output"));
    if (!output.isString())
        throw QuillonError(QStringLiteral("The compile service's reply has no text \"output\"."));
    const QJsonValue exit = json.value(QStringLiteral("exit"));
    // A zero exit, a missing one and a non-number all take this path.
    if (!exit.isDouble() || exit.toDouble() == 0)
        return {output.toString(), QString(), std::nullopt};
    return {output.toString(), QStringLiteral("exit code %1").arg(exit.toDouble()), exit.toInt()};
}
