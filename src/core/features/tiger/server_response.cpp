#include "features/tiger/server_response.h"

#include "error.h"

ServerResponse ServerResponse::fromJson(const QJsonObject& json)
{
    const QJsonValue output = json.value(QStringLiteral("output"));
    if (!output.isString())
        throw QuillonError(QStringLiteral("The compile service's reply has no text \"output\"."));
    return {output.toString()};
}
