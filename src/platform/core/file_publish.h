#pragma once

#include <QByteArray>
#include <QString>

#include "platform/core/error.h"

namespace core {

// A file the module writes for a user: a target path that shows the old file or the complete new
// one, never a part. The bytes go to a file beside the target (so the last step stays on one file
// system) that has no name while it is written; where the file system cannot make such a file, it
// has a hidden name (".<name>.XXXXXX") that discard() and removePendingFiles() remove. publish()
// writes it to disk and puts it in the target's place by one rename; until then, and whenever
// writing fails or the object is dropped, the target is untouched. The published file keeps the
// permissions of the file it replaces; a new one gets those of any file the user creates (the
// process's umask). Failures are raised as FileError with the system's reason.
class PendingFile {
  public:
    // Hidden is what a file system without unnamed files gets; tests ask for it directly.
    enum class Naming { Unnamed, Hidden };

    explicit PendingFile(const QString& target, Naming naming = Naming::Unnamed);
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const QString& target() const { return target_; }
    // A name under which code that opens files by name (a library) writes into this file.
    QString writePath() const;

    // Writes every byte or raises.
    void write(const char* data, qint64 size);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }

    void publish();
    // Drops what was written; the target stays as it was.
    void discard() noexcept;

  private:
    QString target_;       // as given, for messages
    QString destination_;  // the file replaced: a symbolic link's target, not the link
    QByteArray hidden_;    // the hidden name, when the file has one
    int slot_ = -1;        // where removePendingFiles() finds the hidden name
    int fd_ = -1;
};

// The messages of a file that cannot be created or written, with the system's reason.
FileError cannotCreate(const QString& path, const QString& reason);
FileError cannotWrite(const QString& path, const QString& reason);
// The system's reason for the error number.
QString systemReason(int error);

// Removes the hidden files being written at this moment. Safe in a signal handler: a program that
// ends on a signal calls it so that an interrupted run leaves nothing behind (the module installs
// no handler in its host's process).
void removePendingFiles() noexcept;

}  // namespace core
