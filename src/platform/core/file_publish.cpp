#include "platform/core/file_publish.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace core {

namespace {

// The hidden names in use, for removePendingFiles(), which may run in a signal handler: fixed
// storage, a slot's state changed atomically, nothing allocated.
struct Slot {
    enum State { Free, Claimed, Ready };
    std::atomic<int> state{Free};
    char path[PATH_MAX];
};
constexpr int kSlots = 16;
Slot pendingNames[kSlots];
static_assert(std::atomic<int>::is_always_lock_free);

// The slot holding `path`, or -1 when none is free (the file is then only not removed on a signal).
int remember(const QByteArray& path) {
    if (path.size() >= PATH_MAX) return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = Slot::Free;
        if (!pendingNames[i].state.compare_exchange_strong(expected, Slot::Claimed)) continue;
        std::memcpy(pendingNames[i].path, path.constData(), static_cast<size_t>(path.size()) + 1);
        pendingNames[i].state.store(Slot::Ready);
        return i;
    }
    return -1;
}

void forget(int slot) {
    if (slot >= 0) pendingNames[slot].state.store(Slot::Free);
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

QString procPath(int fd) {
    return QStringLiteral("/proc/self/fd/%1").arg(fd);
}

// "<folder>/.<name>.XXXXXX", the suffix left as a template.
QByteArray hiddenTemplate(const QString& destination) {
    const QFileInfo info(destination);
    return QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                             QStringLiteral(".XXXXXX"));
}

// A file of no name in `folder`, which other code can still open through /proc; -1 where the
// system cannot do that.
int openUnnamed(const QString& folder) {
#ifdef O_TMPFILE
    const int fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::stat(QFile::encodeName(procPath(fd)).constData(), &st) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
#else
    Q_UNUSED(folder);
    return -1;
#endif
}

// A hidden name beside the destination that does not exist yet, for linking an unnamed file to it.
QByteArray freeHiddenName(const QString& destination) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray name = hiddenTemplate(destination);
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (qsizetype i = name.size() - 6; i < name.size(); ++i)
            name[i] = letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
        struct stat st {};
        if (::lstat(name.constData(), &st) != 0 && errno == ENOENT) return name;
    }
    return name;
}

}  // namespace

FileError cannotCreate(const QString& path, const QString& reason) {
    return FileError(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2").arg(path, reason));
}

FileError cannotWrite(const QString& path, const QString& reason) {
    return FileError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(path, reason));
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

PendingFile::PendingFile(const QString& target, Naming naming) : target_(target) {
    if (target.isEmpty()) throw cannotCreate(target, systemReason(ENOENT));
    QFileInfo info(target);
    // A link stays a link: the file it points at is the one replaced.
    if (info.isSymLink()) info = QFileInfo(info.symLinkTarget());
    if (info.isDir()) throw cannotCreate(target, systemReason(EISDIR));
    destination_ = info.absoluteFilePath();

    if (naming == Naming::Unnamed) fd_ = openUnnamed(info.absolutePath());
    if (fd_ >= 0) return;
    QByteArray name = hiddenTemplate(destination_);
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) throw cannotCreate(target, systemReason(errno));
    hidden_ = name;
    slot_ = remember(hidden_);
}

PendingFile::~PendingFile() {
    discard();
}

QString PendingFile::writePath() const {
    return hidden_.isEmpty() ? procPath(fd_) : QFile::decodeName(hidden_);
}

void PendingFile::write(const char* data, qint64 size) {
    if (fd_ < 0) throw cannotWrite(target_, systemReason(EBADF));
    while (size > 0) {
        const ssize_t n = ::write(fd_, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw cannotWrite(target_, systemReason(errno));
        }
        data += n;
        size -= n;
    }
}

void PendingFile::publish() {
    if (fd_ < 0) throw cannotWrite(target_, systemReason(EBADF));
    const QByteArray to = QFile::encodeName(destination_);
    struct stat existing {};
    const mode_t mode = ::stat(to.constData(), &existing) == 0 ? (existing.st_mode & 07777) : newFileMode();
    // Written to disk before it takes the target's place: a crash right after the rename must not
    // leave an empty file where the old one was.
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) throw cannotWrite(target_, systemReason(errno));

    if (!hidden_.isEmpty()) {
        if (std::rename(hidden_.constData(), to.constData()) != 0)
            throw cannotWrite(target_, systemReason(errno));
        forget(slot_);
        slot_ = -1;
        hidden_.clear();
    } else {
        // An unnamed file is linked under a name of its own and then renamed over the target; a
        // new target is linked directly.
        const QByteArray from = QFile::encodeName(procPath(fd_));
        if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno != EEXIST) throw cannotWrite(target_, systemReason(errno));
            const QByteArray link = freeHiddenName(destination_);
            const int slot = remember(link);
            if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, link.constData(), AT_SYMLINK_FOLLOW) != 0) {
                const int error = errno;
                forget(slot);
                throw cannotWrite(target_, systemReason(error));
            }
            if (std::rename(link.constData(), to.constData()) != 0) {
                const int error = errno;
                ::unlink(link.constData());
                forget(slot);
                throw cannotWrite(target_, systemReason(error));
            }
            forget(slot);
        }
    }
    ::close(fd_);
    fd_ = -1;
}

void PendingFile::discard() noexcept {
    if (!hidden_.isEmpty()) {
        ::unlink(hidden_.constData());
        forget(slot_);
        slot_ = -1;
        hidden_.clear();
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void removePendingFiles() noexcept {
    for (Slot& slot : pendingNames) {
        if (slot.state.load() == Slot::Ready) ::unlink(slot.path);
    }
}

}  // namespace core
