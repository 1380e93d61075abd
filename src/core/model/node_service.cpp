#include "model/node_service.h"

#include "error.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString osReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

struct FolderId {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderId&) const = default;
};

struct ListedEntry {
    QByteArray name;
    NodeType type;
};

// Reads a tree with one listing per folder and, thanks to the entry types the listing already
// carries, a stat call only for links and the rare file systems that give no type.
class TreeReader {
public:
    void fill(Node& folder, const QByteArray& nativePath)
    {
        const int fd = ::open(nativePath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return; // an unreadable folder shows as empty rather than failing the whole load
        struct stat folderStat {};
        if (::fstat(fd, &folderStat) != 0) {
            ::close(fd);
            return;
        }
        const FolderId id{folderStat.st_dev, folderStat.st_ino};
        for (const FolderId& ancestor : _ancestors) {
            if (ancestor == id) {
                ::close(fd); // a link back up the path: stop here so the tree stays finite
                return;
            }
        }
        const std::vector<ListedEntry> entries = list(fd);
        _ancestors.push_back(id);
        const bool atFileSystemRoot = folder.getPath() == u"/";
        for (const ListedEntry& entry : entries) {
            QString childPath = atFileSystemRoot ? folder.getPath() : folder.getPath() + u'/';
            childPath += QFile::decodeName(entry.name);
            auto child = std::make_unique<Node>(std::move(childPath), entry.type);
            if (entry.type == NodeType::folder) {
                QByteArray childNative = nativePath;
                if (!atFileSystemRoot)
                    childNative += '/';
                childNative += entry.name;
                fill(*child, childNative);
            }
            folder.addChild(std::move(child));
        }
        _ancestors.pop_back();
    }

private:
    // Takes ownership of fd. The folder is read completely and closed before descending, so
    // deep trees never hold more than one open folder.
    static std::vector<ListedEntry> list(int fd)
    {
        std::vector<ListedEntry> entries;
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            ::close(fd);
            return entries;
        }
        while (const dirent* entry = ::readdir(dir)) {
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            switch (entry->d_type) {
            case DT_DIR:
                entries.push_back({QByteArray(name), NodeType::folder});
                break;
            case DT_LNK:
            case DT_UNKNOWN:
                if (const auto type = resolvedType(::dirfd(dir), name))
                    entries.push_back({QByteArray(name), *type});
                break;
            default:
                entries.push_back({QByteArray(name), NodeType::file});
            }
        }
        ::closedir(dir);
        return entries;
    }

    // Links are followed. A broken link is a file node; an entry that vanished since the
    // listing gives nothing, so it is not brought back.
    static std::optional<NodeType> resolvedType(int dirFd, const char* name)
    {
        struct stat target {};
        if (::fstatat(dirFd, name, &target, 0) == 0)
            return S_ISDIR(target.st_mode) ? NodeType::folder : NodeType::file;
        struct stat link {};
        if (::fstatat(dirFd, name, &link, AT_SYMLINK_NOFOLLOW) == 0)
            return NodeType::file;
        return std::nullopt;
    }

    std::vector<FolderId> _ancestors;
};

QString absoluteRootPath(const QString& path)
{
    if (path.isEmpty())
        throw QuillonError(QStringLiteral("No project folder was given."));
    QString absolute = QDir::isAbsolutePath(path) ? path : QDir::cleanPath(QDir::current().absoluteFilePath(path));
    while (absolute.size() > 1 && absolute.endsWith(u'/'))
        absolute.chop(1);
    return absolute;
}

void ensureRootFolder(const QString& path, const QByteArray& native)
{
    struct stat info {};
    if (::stat(native.constData(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
            throw QuillonError(QStringLiteral("Cannot open %1 as a project: it is not a folder.").arg(path));
        return;
    }
    if (errno != ENOENT)
        throw QuillonError(QStringLiteral("Cannot open the project folder %1: %2").arg(path, osReason(errno)));
    if (::mkdir(native.constData(), 0777) != 0)
        throw QuillonError(QStringLiteral("Cannot create the project folder %1: %2").arg(path, osReason(errno)));
}

} // namespace

std::unique_ptr<Node> NodeService::loadTree(const QString& path) const
{
    const QString rootPath = absoluteRootPath(path);
    const QByteArray native = QFile::encodeName(rootPath);
    ensureRootFolder(rootPath, native);
    auto root = std::make_unique<Node>(rootPath, NodeType::folder);
    TreeReader().fill(*root, native);
    return root;
}

void NodeService::createEntry(const QString& path, FileType type) const
{
    const QByteArray native = QFile::encodeName(path);
    if (type == FileType::folder) {
        if (::mkdir(native.constData(), 0777) != 0)
            throw QuillonError(QStringLiteral("Cannot create the folder %1: %2").arg(path, osReason(errno)));
        return;
    }
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        throw QuillonError(QStringLiteral("Cannot create the file %1: %2").arg(path, osReason(errno)));
    ::close(fd);
}
