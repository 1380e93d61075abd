#pragma once

#include <QString>

#include <stdexcept>

// Every failure the core reports carries a message a user can act on: what was attempted, on which
// path, and the operating system's reason. The UI shows what() as it is.
class QuillonError : public std::runtime_error {
public:
    explicit QuillonError(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
};
