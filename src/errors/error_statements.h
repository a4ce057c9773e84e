#pragma once

#include "platform/db/statement.h"

// The statements of the error dialog, each in the host database's Oracle text and in the SQLite
// text of the embedded stand-in.
namespace error_sql {

// The user text of a failure message, by the database's message function (parameter 1).
extern const db::Statement kMensagemErro;
// Records the accounting inconsistencies that the on-line accounting left pending in the session.
extern const db::Statement kGravaInconsistencia;
// Clears the pending inconsistencies and the recorded ones.
extern const db::Statement kZeraInconsistencia;

}  // namespace error_sql
