/*
 * Creates a deterministic directory tree of a fixed number of entries, breadth first. generate
 * hands one shared budget to fill, which gives each folder its files and then its subfolders.
 * Every file or folder made counts off the budget until it reaches zero.
 */
#include "tree_generator.h"

#include <QByteArray>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tree_generator {

namespace {

constexpr int filesPerFolder = 12;
constexpr int foldersPerFolder = 4;

// Entries still to be made. fill decrements it once per file or folder created, and each loop
// stops as soon as it hits zero.
struct Budget {
    int left;
};

bool makeFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Breadth-first so the tree stays a few levels deep, as real projects are.
bool fill(const QByteArray& root, Budget& budget)
{
    QList<QByteArray> level{root};
    while (budget.left > 0) {
        QList<QByteArray> next;
        for (const QByteArray& folder : level) {
            for (int i = 0; i < filesPerFolder && budget.left > 0; ++i, --budget.left) {
                // Each folder gets .hidden0.java first, then File1.tig to File11.tig, except that
                // indices 3, 6 and 9 end in .java, so four of the twelve are Java.
                const QByteArray name = (i == 0 ? QByteArray(".hidden") : QByteArray("File")) + QByteArray::number(i)
                                        + (i % 3 == 0 ? ".java" : ".tig");
                if (!makeFile(folder + '/' + name))
                    return false;
            }
            for (int i = 0; i < foldersPerFolder && budget.left > 0; ++i, --budget.left) {
                const QByteArray child = folder + "/pkg" + QByteArray::number(i);
                if (::mkdir(child.constData(), 0755) != 0)
                    return false;
                next.append(child);
            }
            if (budget.left == 0)
                break;
        }
        if (next.isEmpty())
            return budget.left == 0;
        level = next;
    }
    return true;
}

} // namespace

bool generate(const QString& root, int entryCount)
{
    Budget budget{entryCount};
    return fill(QFile::encodeName(root), budget);
}

} // namespace tree_generator
