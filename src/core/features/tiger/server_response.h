#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// The compile service's reply: what it wants shown in the output pane, and whether the run it
// made failed.
struct ServerResponse {
    QString output;
    // Why the service counts its run as failed ("exit code 1", "HTTP 500"); empty when it didn't.
    QString failure;
    // The exit code of the service's run when it was not 0.
    std::optional<int> exitCode;

    // Throws QuillonError when the object has no text member "output". A number "exit" other
    // than 0 marks the run as failed.
    static ServerResponse fromJson(const QJsonObject& json);
};
