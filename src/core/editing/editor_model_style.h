#pragma once

#include <QColor>

// The look of the tab strip and the code area.
struct EditorModelStyle {
    int editorHeight = 300;
    QColor tabBarColor{0x1E, 0x1E, 0x1E};
    QColor accentColor{0xFF, 0x7F, 0x11};
    int fileNameFontSize = 12;
    QColor activeTabColor{0x1E, 0x1E, 0x1E};
    QColor inactiveTabColor{0x2D, 0x2D, 0x2D};
    QColor fileNameColor{0xF5, 0xF5, 0xF5};
};
