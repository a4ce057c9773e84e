#include "statements/filter_memory.h"

#include <QSettings>

#include "platform/ui/catalogue.h"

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
    f.summary = s.value(QStringLiteral("resumo"), false).toBool();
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
    s.setValue(QStringLiteral("resumo"), f.summary);
    s.endGroup();
    s.sync();
}

QStringList droppedCodes(const RememberedFilter& remembered, const RememberedFilter& restored) {
    QStringList out;
    auto missing = [](const QStringList& wanted, const QStringList& kept) {
        QStringList gone;
        for (const QString& line : wanted) {
            const QString code = line.trimmed();
            if (!code.isEmpty() && !kept.contains(code) && !gone.contains(code)) gone << code;
        }
        return gone;
    };
    auto add = [&out](ui::TextId field, const QStringList& codes) {
        if (!codes.isEmpty()) out << field.text() + codes.join(QStringLiteral(", "));
    };
    if (remembered.company >= 0 && restored.company != remembered.company)
        add(DM_TR("filter_memory", "Empresa: "), {QString::number(remembered.company)});
    if (remembered.group != 0 && restored.group != remembered.group)
        add(DM_TR("filter_memory", "Grupo: "), {QString::number(remembered.group)});
    if (remembered.account != 0 && restored.account != remembered.account)
        add(DM_TR("filter_memory", "Conta contábil: "), {QString::number(remembered.account)});
    QStringList kept;
    for (const QString& line : restored.costObjects) kept << line.trimmed();
    add(DM_TR("filter_memory", "Objeto de custo: "), missing(remembered.costObjects, kept));
    kept.clear();
    for (const QString& line : restored.skipAccounts) kept << line.trimmed();
    add(DM_TR("filter_memory", "Desconsidera contas: "), missing(remembered.skipAccounts, kept));
    return out;
}

}  // namespace filter_memory
