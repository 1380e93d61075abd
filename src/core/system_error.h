#pragma once

#include <QString>

#include <cstring>

namespace system_error {

// The operating system's own words for an errno value, as the user's messages quote them.
inline QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace system_error
