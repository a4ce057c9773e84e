#pragma once

#include <QString>

#include "platform/db/database.h"

namespace host {

// Attaches the module to the host's session: installs the failure handler, attaches the database
// component to the host's connection, takes over the session parameters the host left and switches
// the module's language.
void DBSync(const db::HostHandle& handle);

// The session-parameter lines ("name=value", CR LF after each) read from the host's session table;
// the rows read are deleted.
QString GetParametrosSessao();

}  // namespace host
