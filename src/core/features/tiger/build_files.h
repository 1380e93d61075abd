#pragma once

#include <QByteArray>
#include <QString>

// The files a local build leaves in the project root (a.ll, exec). A project can hold a link by
// either name pointing anywhere in the user's home, so these are always made as new files and
// removed by name: a link is never followed, only the link itself goes.
namespace build_files {

// Removes whatever non-folder entry has this name. Empty on success or when nothing is there;
// otherwise the failure, with its reason.
QString remove(const QString& path);

// Removes the entry (as remove does) and creates a new file holding bytes. Empty on success;
// otherwise the failure, with its reason.
QString writeNew(const QString& path, const QByteArray& bytes);

} // namespace build_files
