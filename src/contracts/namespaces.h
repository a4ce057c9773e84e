#pragma once

#include <QString>
#include <QStringView>

// Namespace URIs of the .NET and WCF services whose contracts the units carry.
namespace contracts::ns {

// The namespace .NET web services use when their authors set none.
inline QString tempuri() {
    return QStringLiteral("http://tempuri.org/");
}

// The WCF data-contract namespace of a CLR namespace, e.g. dataContract(u"ZOV.WebService").
inline QString dataContract(QStringView clrNamespace) {
    QString uri = QStringLiteral("http://schemas.datacontract.org/2004/07/");
    uri.append(clrNamespace);
    return uri;
}

// Where WCF puts arrays of primitive types (ArrayOfint, ArrayOfstring, ArrayOfanyType).
inline QString serializationArrays() {
    return QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
}

// The namespace of a WCF stream message body.
inline QString message() {
    return QStringLiteral("http://schemas.microsoft.com/Message");
}

}  // namespace contracts::ns
