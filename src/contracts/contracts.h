#pragma once

#include <QList>
#include <QStringList>

#include "contracts/contract_decl.h"

namespace contracts {

struct ServiceSettings;

// Registers every contract unit with the process-wide SOAP registries, in load order, each unit's
// interfaces before its types. Runs once per process; later calls change nothing.
void registerContractUnits();

// The contract units in load order, with the vendor namespaces taken from `settings`.
QList<UnitDecl> unitDeclarations(const ServiceSettings& settings);

// What the registration could not register (signatures that do not resolve); empty when all went in.
QStringList registrationProblems();

}  // namespace contracts
