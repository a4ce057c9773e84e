/*
 * Builds the contract declaration of a service with one operation, execute, which takes a
 * requestTO and returns a responseTO. The interface and the message types use two separate
 * settings, pamCardUri and pamCardNamespace.
 */
#include "contracts/ws_pamcard.h"

#include "contracts/namespaces.h"
#include "contracts/service_settings.h"
#include "platform/soap/invokable_registry.h"

namespace WS_PamCard {

namespace {

using contracts::OperationDecl;

// Operations in the service's declaration order.
constexpr OperationDecl kWSTransacional[] = {
    {"execute", "arg0: requestTO", "responseTO"},
};

}  // namespace

const soap::InterfaceInfo& WSTransacional_TypeInfo() {
    static const soap::InterfaceInfo info{QStringLiteral("WSTransacional"), QStringLiteral("WS_PamCard")};
    return info;
}

contracts::UnitDecl declaration(const contracts::ServiceSettings& settings) {
    using contracts::array;
    using contracts::cls;
    using contracts::items;

    contracts::UnitDecl unit;
    unit.name = QStringLiteral("WS_PamCard");
    // This interface is marked JaxWs and leaves the encoding text empty.
    unit.interfaces = {
        contracts::InterfaceDecl{&WSTransacional_TypeInfo(), settings.pamCardUri, QString(), true, QString(),
                                 contracts::OperationInfo::JaxWs, QString(), kWSTransacional},
    };
    // responseTO is registered as an array whose items are named fields, not as a class.
    unit.types = {
        cls<requestTO>(settings.pamCardNamespace),
        cls<fieldTO>(settings.pamCardNamespace),
        array(responseTO_TypeInfo(), settings.pamCardNamespace, "fields"),
    };
    // In the request, the property and its items share the name fields, matching the item name of
    // the response.
    unit.itemNames = {
        items<requestTO>("fields", "fields"),
    };
    return unit;
}

}  // namespace WS_PamCard
