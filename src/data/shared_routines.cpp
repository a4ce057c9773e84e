#include "data/shared_routines.h"

#include <QImage>
#include <QRegularExpression>

#include "data/datamodule_library.h"
#include "data/shared_routines_sql.h"
#include "platform/core/error.h"
#include "platform/db/query.h"
#include "platform/ui/catalogue.h"

namespace {

// The only characters the name of a table, column or schema-qualified table may have here: what is
// pasted into a statement can then never be more than a name.
bool isPlainIdentifier(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_$#.]+$"));
    return plain.match(name).hasMatch();
}

// Upper case of the letters a to z alone: accented letters keep their case.
QString upperAsciiLetters(QString text) {
    for (QChar& c : text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - ('a' - 'A'));
    return text;
}

}  // namespace

QString GetNomeEmpresa(double Empresa) {
    if (Empresa <= 0) return DM_TR("GetNomeEmpresa", "<Todas>").text();
    db::Query q;
    q.setDatabaseName(kDataBase);
    q.setStatement(shared_sql::kNomeEmpresa);
    q.paramByName(QStringLiteral("empresa")).setAsFloat(Empresa);
    q.open();
    const QString nome = q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("NOME")).asString();
    q.close();
    return upperAsciiLetters(nome);
}

QImage GetLogotipoEmpresa() {
    try {
        db::Query q;
        q.setDatabaseName(kDataBase);
        q.setStatement(shared_sql::kLogotipoEmpresa);
        q.open();
        if (q.isEmpty()) return QImage();
        const db::Field logo = q.fieldByName(QStringLiteral("LOGOTIPO"));
        if (logo.isNull()) return QImage();
        return logo.asImage();
    } catch (...) {
        // A statement without its logo prints all the same: nothing is reported.
        return QImage();
    }
}

QString GetUsuarioBanco() {
    db::Query q;
    q.setDatabaseName(kDataBase);
    q.setStatement(shared_sql::kUsuarioBanco);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("USER")).asString();
}

core::Variant GetValorCampo(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                            const QString& Condicao, const core::Variant& Valor) {
    for (const QString* name : {&Tabela, &Campo, &CampoChave}) {
        if (!isPlainIdentifier(*name))
            throw core::Exception(
                QStringLiteral("GetValorCampo: \"%1\" não é um nome de tabela ou campo válido.").arg(*name));
    }
    db::Query q;
    q.setDatabaseName(QStringLiteral("data_base"));
    for (const QString& line : shared_sql::valorCampoLines(Tabela, Campo, CampoChave, Condicao))
        q.sql().add(line);
    q.paramByName(QStringLiteral("1")).setAsString(Valor.toString());
    q.open();
    if (q.isEmpty() || q.fieldCount() == 0) return core::Variant::null();
    return q.field(0).asVariant();
}

core::Variant GetEmpresaAtual() {
    db::Query q;
    q.setDatabaseName(kDataBase);
    q.setStatement(shared_sql::kEmpresaAtual);
    q.open();
    const qint64 empresa = q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("EMPRESA")).asInteger();
    return core::Variant::integer(static_cast<int32_t>(empresa));
}

core::DateTime GetDataHoraServidor() {
    db::Query q;
    q.setDatabaseName(kDataBase);
    q.setStatement(shared_sql::kDataHoraServidor);
    q.setFieldTypeHint(QStringLiteral("Data"), db::FieldType::DateTime);
    q.open();
    const core::DateTime agora = q.isEmpty() ? 0 : q.fieldByName(QStringLiteral("Data")).asDateTime();
    q.close();
    return agora;
}

void DeleteClausulaIn(int Chave) {
    db::Query q;
    q.setDatabaseName(kDataBase);
    q.setStatement(shared_sql::kDeleteClausulaIn);
    q.paramByName(QStringLiteral("Chave")).setAsInteger(Chave);
    q.execSQL();
}

void InsertClausulaIn(int Chave, const core::Variant& Valor) {
    const db::Statement* statement = nullptr;
    switch (Valor.type()) {
        case core::VarType::SmallInt:
        case core::VarType::Integer:
        case core::VarType::Single:
        case core::VarType::Double:
        case core::VarType::Currency:
        case core::VarType::Byte:
            statement = &shared_sql::kInsertClausulaInNumero;
            break;
        case core::VarType::Date:
            statement = &shared_sql::kInsertClausulaInData;
            break;
        case core::VarType::String:
        case core::VarType::UString:
            statement = &shared_sql::kInsertClausulaInCaracter;
            break;
        default:
            throw core::Exception(QStringLiteral("Tipo de dado inválido!"));
    }
    db::Query q;
    q.setDatabaseName(kDataBase);
    q.setStatement(*statement);
    q.paramByName(QStringLiteral("CHAVE")).setAsInteger(Chave);
    q.paramByName(QStringLiteral("DADOS")).setAsString(Valor.toString());
    q.execSQL();
}
