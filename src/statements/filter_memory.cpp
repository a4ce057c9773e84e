#include "statements/filter_memory.h"

#include <QSettings>

namespace filter_memory {

namespace {

// The user's own settings, as every program of the user keeps them (not the installation's).
QSettings settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("demonstrativo"),
                     QStringLiteral("filtros"));
}

QString groupOf(StatementKind kind, qint64 sessionCompany) {
    return QStringLiteral("%1/empresa_%2")
        .arg(kind == StatementKind::Cash ? QStringLiteral("caixa") : QStringLiteral("competencia"))
        .arg(sessionCompany);
}

}  // namespace

std::optional<RememberedFilter> load(StatementKind kind, qint64 sessionCompany) {
    QSettings s = settings();
    s.beginGroup(groupOf(kind, sessionCompany));
    if (!s.contains(QStringLiteral("empresa"))) return std::nullopt;
    RememberedFilter f;
    f.company = s.value(QStringLiteral("empresa"), -1).toInt();
    f.from = s.value(QStringLiteral("data_inicial")).toString();
    f.to = s.value(QStringLiteral("data_final")).toString();
    f.group = s.value(QStringLiteral("grupo"), 0).toLongLong();
    f.account = s.value(QStringLiteral("conta"), 0).toLongLong();
    f.costObjects = s.value(QStringLiteral("objetos_custo")).toStringList();
    f.children = s.value(QStringLiteral("incluir_filhos"), false).toBool();
    f.skipAccounts = s.value(QStringLiteral("desconsidera_contas")).toStringList();
    f.classes = s.value(QStringLiteral("classes"), QStringLiteral("D")).toString();
    f.detailAccount = s.value(QStringLiteral("detalhar_conta"), true).toBool();
    f.detailEntries = s.value(QStringLiteral("detalhar_lancamentos"), true).toBool();
    return f;
}

void save(StatementKind kind, qint64 sessionCompany, const RememberedFilter& f) {
    QSettings s = settings();
    s.beginGroup(groupOf(kind, sessionCompany));
    s.setValue(QStringLiteral("empresa"), f.company);
    s.setValue(QStringLiteral("data_inicial"), f.from);
    s.setValue(QStringLiteral("data_final"), f.to);
    s.setValue(QStringLiteral("grupo"), f.group);
    s.setValue(QStringLiteral("conta"), f.account);
    s.setValue(QStringLiteral("objetos_custo"), f.costObjects);
    s.setValue(QStringLiteral("incluir_filhos"), f.children);
    s.setValue(QStringLiteral("desconsidera_contas"), f.skipAccounts);
    s.setValue(QStringLiteral("classes"), f.classes);
    s.setValue(QStringLiteral("detalhar_conta"), f.detailAccount);
    s.setValue(QStringLiteral("detalhar_lancamentos"), f.detailEntries);
    s.endGroup();
    s.sync();
}

}  // namespace filter_memory
