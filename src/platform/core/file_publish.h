#pragma once

#include <QString>

namespace core {

// Moves a completed temporary file over its target in one step, so readers see the old file or the
// new one, never a part. The target keeps its permissions when it exists; a new one gets those of
// any file the user creates (the process's umask) rather than the owner-only ones of a temporary
// file. False, with the reason in *error, when the move fails; the temporary file is then left.
bool publishFile(const QString& temporary, const QString& target, QString* error);

}  // namespace core
