#pragma once

#include <QString>

namespace contracts {

// The vendor endpoints that serve as target namespaces of some contracts. They belong to each
// installation, so they are read from a settings file: an INI file named by the environment
// variable DEMONSTRATIVO_SETTINGS, group [WebServices], keys RavexNamespace, SafeTraceUri,
// PamCardUri and PamCardNamespace. What the file does not set (or sets empty) keeps its default.
struct ServiceSettings {
    QString ravexNamespace;    // route monitoring: target namespace and SOAP action prefix
    QString safeTraceUri;      // meat traceability: target namespace
    QString pamCardUri;        // freight payment card: target namespace of the service
    QString pamCardNamespace;  // freight payment card: namespace of its data types

    // Placeholders under the reserved .invalid domain, to be replaced per installation.
    static ServiceSettings defaults();
    // From the file named by DEMONSTRATIVO_SETTINGS, or the defaults when it is not set.
    static ServiceSettings load();
    // From an INI file. When the file is missing or unreadable, `problem` (if given) receives a
    // message and the defaults are returned.
    static ServiceSettings fromFile(const QString& path, QString* problem = nullptr);
};

}  // namespace contracts
