#pragma once

// How the "New project" and "Open project" buttons are drawn: filled on the start page, flat in
// the workspace's app bar.
enum class OPButtonStyle { textButton, elevatedButton };
