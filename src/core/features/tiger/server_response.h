#pragma once

#include <QJsonObject>
#include <QString>

// The compile service's reply: what it wants shown in the output pane.
struct ServerResponse {
    QString output;

    // Throws QuillonError when the object has no text member "output".
    static ServerResponse fromJson(const QJsonObject& json);
};
