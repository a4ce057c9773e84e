/*
 * Turns the declarative contract tables into entries of the SOAP invocation and type registries.
 * registerUnit takes the interfaces first: each gets its own entries, then checkOperation parses
 * every signature and resolves its types against the unit's type table before the WCF or JAX-WS
 * function writes method and parameter entries. registerTypes then adds the types and array item
 * names. A bad signature or item name does not stop the run: it is skipped and described in the
 * caller's problem list.
 */
#include "contracts/registration.h"

#include <QtGlobal>

#include "contracts/element_flags.h"
#include "contracts/namespaces.h"
#include "platform/soap/invokable_registry.h"
#include "platform/soap/remotable.h"
#include "platform/soap/remotable_type_registry.h"

namespace contracts {

QString TypeDecl::schemaName() const {
    return xmlName.isEmpty() ? type->name() : xmlName;
}

TypeDecl other(const soap::TypeInfo& type, const QString& ns, const QString& xmlName) {
    return TypeDecl{&type, ns, xmlName, QString()};
}

TypeDecl array(const soap::TypeInfo& type, const QString& ns, const QString& itemName,
               const QString& xmlName) {
    return TypeDecl{&type, ns, xmlName, itemName};
}

// The interface info is kept by address and the operations as a view, so both must outlive the
// returned declaration.
InterfaceDecl wcfInterface(const soap::InterfaceInfo& intf, const QString& resultNamespace,
                           std::span<const OperationDecl> operations) {
    InterfaceDecl decl;
    decl.intf = &intf;
    decl.targetNamespace = ns::tempuri();
    decl.soapAction = ns::tempuri() + intf.name + QStringLiteral("/%operationName%");
    decl.document = true;
    decl.wsdlEncoding = QStringLiteral("utf-8");
    decl.operationInfo = OperationInfo::Wcf;
    decl.resultNamespace = resultNamespace;
    decl.operations = operations;
    return decl;
}

namespace {

// Types whose values are not nil unless marked with "?". string and variant are left out because
// registerWcfOperation treats them differently.
const QStringList& valueTypes() {
    static const QStringList names = {
        QStringLiteral("int"),      QStringLiteral("short"),   QStringLiteral("long"),
        QStringLiteral("byte"),     QStringLiteral("boolean"), QStringLiteral("decimal"),
        QStringLiteral("dateTime"), QStringLiteral("double"),
    };
    return names;
}

bool isBuiltin(const QString& type) {
    return type == QLatin1String("string") || type == QLatin1String("variant") || valueTypes().contains(type);
}

// Compares the type's own name, not its schema name, so signatures must use the former. The first
// match wins, and the pointer is valid only while unit.types is unchanged.
const TypeDecl* findType(const UnitDecl& unit, const QString& name) {
    for (const TypeDecl& t : unit.types) {
        if (t.type->name() == name) return &t;
    }
    return nullptr;
}

QString attr(const char* name, const QString& value) {
    return QStringLiteral("%1=\"%2\"").arg(QLatin1String(name), value);
}
// Wraps attributes in the registry's option syntax: attr("ReturnName", "PingResult") becomes
// [ReturnName="PingResult"] here.
QString options(const QString& list) {
    return QLatin1Char('[') + list + QLatin1Char(']');
}

// Where a parameter's XML lives, as the parameter options give it.
QString namespaceOptions(const TypeDecl& t) {
    if (t.type->kind() == soap::TypeKind::Array) {
        return options(attr("Namespace", t.ns) + QStringLiteral(", ") + attr("ArrayItemName", t.itemName));
    }
    return options(attr("Namespace", t.ns));
}

// Bundles what one operation's check and registration need. It holds references only, so it must
// not outlive the unit; a null problems pointer discards the messages.
struct Context {
    const UnitDecl& unit;
    const InterfaceDecl& intf;
    const OperationDecl& op;
    QStringList* problems;

    void problem(const QString& text) const {
        if (problems) {
            problems->append(
                QStringLiteral("%1.%2.%3: %4").arg(unit.name, intf.intf->name, QLatin1String(op.name), text));
        }
    }
};

// Checks that a type name is a built-in or a type of the unit.
bool resolves(const Context& ctx, const QString& type) {
    if (isBuiltin(type) || findType(ctx.unit, type)) return true;
    ctx.problem(QStringLiteral("type %1 is not declared").arg(type));
    return false;
}

// Fills params and tells whether the operation may be registered. A null list or result passes
// unchecked, since it is not transcribed, and an empty result has no type to resolve. A list that
// cannot be parsed ends the check at once.
bool checkOperation(const Context& ctx, QList<ParamDecl>& params) {
    bool ok = true;
    if (ctx.op.params) {
        QString problem;
        if (!parseParams(ctx.op.params, params, &problem)) {
            ctx.problem(problem);
            return false;
        }
        // resolves stands before "&& ok" so that it runs even after a failure: two unknown types
        // in one signature give two messages.
        for (const ParamDecl& p : params) ok = resolves(ctx, p.type) && ok;
    }
    if (ctx.op.result && *ctx.op.result) ok = resolves(ctx, QString::fromLatin1(ctx.op.result)) && ok;
    return ok;
}

// Names the result part after the operation, so Ping returns PingResult. The method entry is
// written even when there is no result.
void registerWcfOperation(const Context& ctx, const QList<ParamDecl>& params, soap::InvokableRegistry& inv) {
    const soap::InterfaceInfo& intf = *ctx.intf.intf;
    const QString method = QString::fromLatin1(ctx.op.name);
    const QString resultName = method + QStringLiteral("Result");
    inv.registerMethodInfo(intf, method, QString(), options(attr("ReturnName", resultName)), ef::OptNil);

    for (const ParamDecl& p : params) {
        if (p.type == QLatin1String("string")) {
            inv.registerParamInfo(intf, method, p.name, QString(), QString(), ef::Nil);
        } else if (valueTypes().contains(p.type)) {
            // Plain values are written as they are; only those that may be nil need an entry.
            if (p.nillable) inv.registerParamInfo(intf, method, p.name, QString(), QString(), ef::Nil);
        } else if (const TypeDecl* t = findType(ctx.unit, p.type)) {
            switch (t->type->kind()) {
                case soap::TypeKind::Class:
                case soap::TypeKind::Array:
                    inv.registerParamInfo(intf, method, p.name, QString(), namespaceOptions(*t), ef::Nil);
                    break;
                case soap::TypeKind::Enumeration:
                case soap::TypeKind::Bytes:
                    inv.registerParamInfo(intf, method, p.name, QString(), namespaceOptions(*t), ef::None);
                    break;
                // An alias is treated like a string: nillable, with no namespace option, although
                // the type table gives it one.
                case soap::TypeKind::Alias:
                    inv.registerParamInfo(intf, method, p.name, QString(), QString(), ef::Nil);
                    break;
            }
        } else {
            // Reached by variant, which passes checkOperation as a built-in but has no branch
            // above. The method entry and the other parameters stay registered.
            ctx.problem(
                QStringLiteral("parameter %1 of type %2 has no form in this contract").arg(p.name, p.type));
        }
    }

    if (ctx.op.result && !*ctx.op.result) return;  // no result part
    // The interface's namespace serves when the result is not transcribed, and also when it is a
    // built-in, which findType does not find. A type of the unit brings its own.
    QString resultNs = ctx.intf.resultNamespace;
    if (ctx.op.result) {
        if (const TypeDecl* t = findType(ctx.unit, QString::fromLatin1(ctx.op.result))) resultNs = t->ns;
    }
    inv.registerParamInfo(intf, method, resultName, QString(), options(attr("Namespace", resultNs)), ef::Nil);
}

// Every parameter is registered alike, as unqualified, whatever its type. The result part is
// always called "return", and it gets an option only when it is an array of the unit, to name its
// items.
void registerJaxWsOperation(const Context& ctx, const QList<ParamDecl>& params,
                            soap::InvokableRegistry& inv) {
    const soap::InterfaceInfo& intf = *ctx.intf.intf;
    const QString method = QString::fromLatin1(ctx.op.name);
    const QString resultName = QStringLiteral("return");
    inv.registerMethodInfo(intf, method, QString(), options(attr("ReturnName", resultName)), ef::OptUnq);
    for (const ParamDecl& p : params)
        inv.registerParamInfo(intf, method, p.name, QString(), QString(), ef::Unq);
    if (ctx.op.result && !*ctx.op.result) return;
    QString resultOptions;
    if (ctx.op.result) {
        const TypeDecl* t = findType(ctx.unit, QString::fromLatin1(ctx.op.result));
        if (t && t->type->kind() == soap::TypeKind::Array)
            resultOptions = options(attr("ArrayItemName", t->itemName));
    }
    inv.registerParamInfo(intf, method, resultName, QString(), resultOptions, ef::Unq);
}

void registerInterface(const UnitDecl& unit, const InterfaceDecl& decl, soap::InvokableRegistry& inv,
                       QStringList* problems) {
    const soap::InterfaceInfo& intf = *decl.intf;
    inv.registerInterface(intf, decl.targetNamespace, decl.wsdlEncoding);
    inv.registerDefaultSOAPAction(intf, decl.soapAction);
    if (decl.document) inv.registerInvokeOptions(intf, soap::ioDocument);
    for (const OperationDecl& op : decl.operations) {
        const Context ctx{unit, decl, op, problems};
        QList<ParamDecl> params;
        // Only this operation is dropped; the interface entry and the other operations remain. The
        // check comes before the switch, so interfaces with OperationInfo::None report bad
        // signatures too.
        if (!checkOperation(ctx, params)) continue;
        switch (decl.operationInfo) {
            case OperationInfo::None:
                break;
            case OperationInfo::Wcf:
                registerWcfOperation(ctx, params, inv);
                break;
            case OperationInfo::JaxWs:
                registerJaxWsOperation(ctx, params, inv);
                break;
        }
    }
}

void registerTypes(const UnitDecl& unit, soap::RemotableTypeRegistry& types, QStringList* problems) {
    // Gives an external name only for a real renaming; an xmlName that is empty or equal to the
    // type's own name yields an empty string.
    auto externalName = [](const TypeDecl& t) {
        return t.xmlName.isEmpty() || t.xmlName == t.type->name() ? QString() : t.xmlName;
    };
    // Classes go in first and all other kinds in a second pass, so the registration order can
    // differ from the table's. The kind test is also what makes the cast to ClassInfo valid.
    for (const TypeDecl& t : unit.types) {
        if (t.type->kind() != soap::TypeKind::Class) continue;
        types.registerXSClass(static_cast<const soap::ClassInfo&>(*t.type), t.ns, t.type->name(),
                              externalName(t));
    }
    for (const TypeDecl& t : unit.types) {
        if (t.type->kind() == soap::TypeKind::Class) continue;
        types.registerXSInfo(*t.type, t.ns, t.type->name(), externalName(t));
    }
    for (const ItemNameDecl& i : unit.itemNames) {
        // Nothing tests the kind here, so cls must point to a class description, as items()
        // supplies.
        const auto& cls = static_cast<const soap::ClassInfo&>(*i.cls);
        const soap::PropertyInfo* prop = cls.property(i.property);
        const bool isArray =
            prop && (prop->kind == soap::ValueKind::ObjectArray || prop->kind == soap::ValueKind::ValueArray);
        if (!isArray) {
            if (problems) {
                problems->append(
                    QStringLiteral("%1: %2 has no array property %3").arg(unit.name, cls.name(), i.property));
            }
            continue;
        }
        types.registerExternalPropName(cls, i.property, options(attr("ArrayItemName", i.itemName)));
    }
}

}  // namespace

// Splits a signature into parameters: "id: int, out r: Foo?" gives id of type int, then r of type
// Foo, passed back and nillable. Blank text succeeds with an empty list. On failure, out keeps the
// parameters read before the malformed one.
bool parseParams(const char* params, QList<ParamDecl>& out, QString* problem) {
    out.clear();
    const QString text = QString::fromLatin1(params).trimmed();
    if (text.isEmpty()) return true;
    for (const QString& piece : text.split(QLatin1Char(','))) {
        ParamDecl p;
        QString decl = piece.trimmed();
        // The blank belongs to the prefix, so a parameter named "output" is left whole. Both
        // prefixes are four characters long, which mid(4) relies on.
        for (const char* prefix : {"var ", "out "}) {
            if (decl.startsWith(QLatin1String(prefix))) {
                p.passedBack = true;
                decl = decl.mid(4).trimmed();
            }
        }
        const qsizetype colon = decl.indexOf(QLatin1Char(':'));
        // Rejects a missing colon (-1) as well as an empty name (0). A trailing comma ends up here
        // too, because it leaves an empty piece.
        if (colon <= 0) {
            if (problem) *problem = QStringLiteral("malformed parameter \"%1\"").arg(piece.trimmed());
            return false;
        }
        p.name = decl.left(colon).trimmed();
        p.type = decl.mid(colon + 1).trimmed();
        if (p.type.endsWith(QLatin1Char('?'))) {
            p.nillable = true;
            p.type.chop(1);
        }
        // A blank inside a name or type is an error. "int ?" fails as well: chopping the mark
        // leaves "int " with its blank.
        if (p.name.isEmpty() || p.type.isEmpty() || p.name.contains(QLatin1Char(' ')) ||
            p.type.contains(QLatin1Char(' '))) {
            if (problem) *problem = QStringLiteral("malformed parameter \"%1\"").arg(piece.trimmed());
            return false;
        }
        out.append(p);
    }
    return true;
}

// Messages are appended without clearing the list, so one list can serve several units.
void registerUnit(const UnitDecl& unit, soap::InvokableRegistry& inv, soap::RemotableTypeRegistry& types,
                  QStringList* problems) {
    for (const InterfaceDecl& decl : unit.interfaces) registerInterface(unit, decl, inv, problems);
    registerTypes(unit, types, problems);
}

// Dry run of the signature check that touches no registry. Problems that only registration
// detects, such as an item name for a property that is not an array, do not appear here.
QStringList checkSignatures(const UnitDecl& unit) {
    QStringList problems;
    for (const InterfaceDecl& decl : unit.interfaces) {
        for (const OperationDecl& op : decl.operations) {
            QList<ParamDecl> params;
            checkOperation(Context{unit, decl, op, &problems}, params);
        }
    }
    return problems;
}

}  // namespace contracts
