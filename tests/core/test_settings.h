#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QtGlobal>

// The preference store in tests. isolate() belongs in each test class's initMain(), which runs
// before anything reads a setting: it moves the store into Qt's test folder, so a test binary
// started by hand never touches the user's own settings. clear() gives a test function a first
// start: nothing stored.
namespace test_settings {

inline void isolate()
{
    QStandardPaths::setTestModeEnabled(true);
}

inline void clear()
{
    if (!QStandardPaths::isTestModeEnabled())
        qFatal("test_settings::clear() without isolate(): it would wipe the user's own settings");
    QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillon"), QStringLiteral("Quillon")).clear();
}

} // namespace test_settings
