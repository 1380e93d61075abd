#include "model/node_service.h"

#include "error.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <new>
#include <optional>
#include <unordered_set>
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

QString unreadable(int error)
{
    return QStringLiteral("couldn't be read: ") + osReason(error);
}

// Paths travel through the program as text, so a name whose bytes aren't UTF-8 would come back
// from its text as another name. Such entries are listed, but never opened or read.
const QString undecodableName =
    QStringLiteral("can't be opened: Quillon can't open names that aren't valid UTF-8");

struct FolderId {
    dev_t device;
    ino_t inode;
    bool operator==(const FolderId&) const = default;
};

struct FolderIdHash {
    std::size_t operator()(const FolderId& id) const noexcept
    {
        return std::hash<ino_t>()(id.inode) ^ (std::hash<dev_t>()(id.device) << 1);
    }
};

enum class EntryKind { file, folder, linkedFolder };

// A folder's entries, their names packed in one buffer: a tree of 100,000 entries would
// otherwise cost as many small allocations again.
struct Listing {
    struct Entry {
        qsizetype nameStart;
        qsizetype nameSize;
        EntryKind kind;
    };

    QByteArray names;
    std::vector<Entry> entries;

    void add(const char* name, EntryKind kind)
    {
        const qsizetype size = qsizetype(std::strlen(name));
        entries.push_back({names.size(), size, kind});
        names.append(name, size);
    }

    QByteArrayView nameOf(const Entry& entry) const { return {names.constData() + entry.nameStart, entry.nameSize}; }
};

// The kind of an entry the listing gave no type for, or a link. Links are followed for their
// kind only. A broken link is a file; an entry that vanished since the listing gives nothing, so
// it is not brought back.
std::optional<EntryKind> kindAt(int dirFd, const char* name, bool knownLink)
{
    struct stat entry {};
    if (!knownLink) {
        if (::fstatat(dirFd, name, &entry, AT_SYMLINK_NOFOLLOW) != 0)
            return std::nullopt;
        if (!S_ISLNK(entry.st_mode))
            return S_ISDIR(entry.st_mode) ? EntryKind::folder : EntryKind::file;
    }
    if (::fstatat(dirFd, name, &entry, 0) == 0)
        return S_ISDIR(entry.st_mode) ? EntryKind::linkedFolder : EntryKind::file;
    if (knownLink && ::fstatat(dirFd, name, &entry, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return EntryKind::file;
}

// Reads a tree with one listing per folder and, thanks to the entry types the listing already
// carries, a stat call only for links and the rare file systems that give no type.
class TreeReader {
public:
    enum class Reach { wholeTree, oneLevel };

    explicit TreeReader(Reach reach) : _reach(reach) {}

    void fill(Node& folder, const QByteArray& nativePath, bool followLink)
    {
        const int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW);
        const int fd = ::open(nativePath.constData(), flags);
        if (fd < 0) {
            folder.setProblem(unreadable(errno));
            return;
        }
        struct stat folderStat {};
        if (::fstat(fd, &folderStat) != 0) {
            folder.setProblem(unreadable(errno));
            ::close(fd);
            return;
        }
        if (!_read.insert(FolderId{folderStat.st_dev, folderStat.st_ino}).second) {
            ::close(fd); // a bind mount or the like shows the same folder again: once is enough
            folder.setReadOnDemand();
            return;
        }
        Listing listing;
        if (const int error = list(fd, listing))
            folder.setProblem(unreadable(error)); // what was listed before the failure is kept

        const bool atFileSystemRoot = nativePath == "/";
        const QString prefix = atFileSystemRoot ? folder.getPath() : folder.getPath() + u'/';
        const QByteArray nativePrefix = atFileSystemRoot ? nativePath : nativePath + '/';
        folder.reserveChildren(listing.entries.size());
        for (const Listing::Entry& entry : listing.entries) {
            const QByteArrayView name = listing.nameOf(entry);
            bool decodable = true;
            auto child = std::make_unique<Node>(childPath(prefix, name, decodable),
                                                entry.kind == EntryKind::file ? NodeType::file : NodeType::folder);
            if (!decodable)
                child->setProblem(undecodableName);
            else if (entry.kind == EntryKind::folder && _reach == Reach::wholeTree)
                fill(*child, nativePrefix + name.toByteArray(), false);
            else if (entry.kind != EntryKind::file)
                child->setReadOnDemand();
            folder.addChild(std::move(child));
        }
    }

private:
    // Takes ownership of fd and gives the listing error, 0 when there was none. The folder is
    // read completely and closed before descending, so deep trees never hold more than one open
    // folder.
    static int list(int fd, Listing& listing)
    {
        DIR* dir = ::fdopendir(fd);
        if (!dir) {
            const int error = errno;
            ::close(fd);
            return error;
        }
        for (;;) {
            errno = 0;
            const dirent* entry = ::readdir(dir);
            if (!entry)
                break;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            switch (entry->d_type) {
            case DT_DIR:
                listing.add(name, EntryKind::folder);
                break;
            case DT_LNK:
            case DT_UNKNOWN:
                if (const auto kind = kindAt(::dirfd(dir), name, entry->d_type == DT_LNK))
                    listing.add(name, *kind);
                break;
            default:
                listing.add(name, EntryKind::file);
            }
        }
        const int error = errno;
        ::closedir(dir);
        return error;
    }

    // The path built in one allocation; most names are plain ASCII and need no decoder.
    QString childPath(const QString& prefix, QByteArrayView name, bool& decodable)
    {
        QString path;
        path.reserve(prefix.size() + name.size());
        path += prefix;
        bool ascii = true;
        for (const char byte : name)
            ascii = ascii && static_cast<unsigned char>(byte) < 0x80;
        if (ascii) {
            path += QLatin1String(name.data(), name.size());
            return path;
        }
        _decoder.resetState();
        path += _decoder.decode(name);
        decodable = !_decoder.hasError();
        return path;
    }

    Reach _reach;
    std::unordered_set<FolderId, FolderIdHash> _read;
    QStringDecoder _decoder{QStringDecoder::Utf8};
};

QString absoluteRootPath(const QString& path)
{
    if (path.isEmpty())
        throw QuillonError(QStringLiteral("Cannot open a project: no folder was given."));
    QString absolute = QDir::isAbsolutePath(path) ? path : QDir::cleanPath(QDir::current().absoluteFilePath(path));
    while (absolute.size() > 1 && absolute.endsWith(u'/'))
        absolute.chop(1);
    return absolute;
}

enum class MissingRoot { create, refuse };

void ensureRootFolder(const QString& path, const QByteArray& native, MissingRoot missing)
{
    struct stat info {};
    if (::stat(native.constData(), &info) == 0) {
        if (!S_ISDIR(info.st_mode))
            throw QuillonError(QStringLiteral("Cannot open %1 as a project: it is not a folder.").arg(path));
        return;
    }
    if (errno != ENOENT || missing == MissingRoot::refuse)
        throw QuillonError(QStringLiteral("Cannot open the project folder %1: %2").arg(path, osReason(errno)));
    if (::mkdir(native.constData(), 0777) != 0)
        throw QuillonError(QStringLiteral("Cannot create the project folder %1: %2").arg(path, osReason(errno)));
}

std::unique_ptr<Node> readWholeTree(const QString& path, MissingRoot missing)
{
    const QString rootPath = absoluteRootPath(path);
    const QByteArray native = QFile::encodeName(rootPath);
    ensureRootFolder(rootPath, native, missing);
    try {
        auto root = std::make_unique<Node>(rootPath, NodeType::folder);
        TreeReader(TreeReader::Reach::wholeTree).fill(*root, native, true);
        return root;
    } catch (const std::bad_alloc&) {
        throw QuillonError(QStringLiteral("Cannot load the project folder %1: %2").arg(rootPath, osReason(ENOMEM)));
    }
}

} // namespace

std::unique_ptr<Node> NodeService::loadTree(const QString& path) const
{
    return readWholeTree(path, MissingRoot::create);
}

std::unique_ptr<Node> NodeService::readTree(const QString& path) const
{
    return readWholeTree(path, MissingRoot::refuse);
}

std::unique_ptr<Node> NodeService::readFolder(const QString& path) const
{
    auto folder = std::make_unique<Node>(path, NodeType::folder);
    TreeReader(TreeReader::Reach::oneLevel).fill(*folder, QFile::encodeName(path), true);
    return folder;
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
