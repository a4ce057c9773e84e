#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "contracts/contract_decl.h"

namespace soap {
class InvokableRegistry;
class RemotableTypeRegistry;
}  // namespace soap

namespace contracts {

// A parameter of a transcribed signature.
struct ParamDecl {
    QString name;
    QString type;
    bool nillable = false;
    bool passedBack = false;  // var or out
};

// Splits a signature's parameter list; returns false with a message on a malformed list.
bool parseParams(const char* params, QList<ParamDecl>& out, QString* problem);

// Registers a unit: its interfaces (with method and parameter entries where the interface asks
// for them), then its classes, then its other types, then the item names of its array properties.
// Signatures that do not resolve against the unit's types are reported in `problems` and skipped.
void registerUnit(const UnitDecl& unit, soap::InvokableRegistry& inv, soap::RemotableTypeRegistry& types,
                  QStringList* problems);

// Checks every transcribed signature of every interface of the unit; returns the problems found.
QStringList checkSignatures(const UnitDecl& unit);

}  // namespace contracts
