#pragma once

// The kind of a node in a loaded tree.
enum class NodeType { file, folder };

// The kind of entry the user asks to create; kept apart from NodeType on purpose.
enum class FileType { file, folder };

// The language of the open project as the user interface sees it; nan while undetermined.
enum class ProjectType { java, tiger, nan };
