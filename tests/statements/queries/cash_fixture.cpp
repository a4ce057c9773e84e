/*
 * Builds a small temporary database, runs the cash statement query on it and hands the result back
 * as plain rows or one-line texts. The constructor names the database "Data_Base" and seeds
 * companies, groups, accounts, cost objects and bank histories. Tests then add movements through
 * movimento or insert and read the statement through run or brief. Writes go straight to the host
 * connection with QSqlQuery, while the statement is read through db::Query. Each row is also
 * checked on the way out for a positive amount and for a debit and credit that agree with its
 * type.
 */
#include "cash_fixture.h"

#include <gtest/gtest.h>

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "statements/cash_statement_query.h"
#include "support/qt_app.h"

// Joins seven fields with bars so that a row compares as one text. The amount has two decimals and
// a point in any locale: 15 gives "15.00". Date, document and descriptions are left out, so a test
// that depends on them has to compare those fields itself.
QString CashRow::brief() const {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(teste)
        .arg(chave)
        .arg(grupo)
        .arg(empenho)
        .arg(tipo, QString::number(valor, 'f', 2), objetoCusto);
}

CashFixture::CashFixture() {
    qtApp();  // the SQL drivers are plugins: they need the application object
    host_ = std::make_unique<TempHostDb>();
    database_ = std::make_unique<db::Database>();
    database_->setDatabaseName(QStringLiteral("Data_Base"));
    // The handle refers to the host's connection by name, so host_ has to exist before this line.
    database_->attachHandle({host_->connectionName(), db::Session::defaultSession().name()});

    exec(QStringLiteral(
        "INSERT INTO kavel_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'UM'), (2, 'DOIS')"));
    exec(
        QStringLiteral("INSERT INTO kavel_ger.grupo_empenho VALUES (1, 'DESPESAS'), (2, 'RECEITAS'), "
                       "(3, 'ATIVO E PASSIVO')"));
    // The classes D, R, C, A and P each have at least one account, so a class filter can be tested
    // alone. Account 30 has a NULL group, and 12 and 22 sit in the group opposite to the payments
    // and receipts they adjust.
    exec(QStringLiteral(
        "INSERT INTO kavel_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, "
        "tipo_empenho_financeiro, tipo_classificacao, codigo_conta_contabil) VALUES "
        "(10, 'FORNECEDORES', 1, 1, 1, 'D', 910), (11, 'JUROS PAGOS', 1, 1, 1, 'D', 911), "
        "(12, 'DESCONTOS OBTIDOS', 2, 1, 1, 'R', 912), (20, 'VENDAS', 2, 1, 1, 'R', 920), "
        "(21, 'JUROS RECEBIDOS', 2, 1, 1, 'R', 921), (22, 'DESCONTOS CONCEDIDOS', 1, 1, 1, 'D', 922), "
        "(30, 'SEM GRUPO', NULL, 1, 1, 'D', 930), (40, 'APLICACOES', 3, 1, 1, 'A', 940), "
        "(50, 'EMPRESTIMOS', 3, 1, 1, 'P', 950), (60, 'MATERIA-PRIMA', 1, 1, 1, 'C', 960)"));
    // 100, 110 and 111 form a chain of three levels: a search that stopped at direct children of
    // 100 would miss 111. 200 is a separate root.
    exec(
        QStringLiteral("INSERT INTO kavel_ger.objeto_custo VALUES (100, 'ADMINISTRACAO', NULL, '1', 1), "
                       "(110, 'ADM SETOR', 100, '1.1', 1), (111, 'ADM UNIDADE', 110, '1.1.1', 1), "
                       "(200, 'PRODUCAO', NULL, '2', 1)"));
    exec(QStringLiteral("INSERT INTO kavel_mat.fornecedor VALUES (1, 'Fornecedor Um')"));
    exec(QStringLiteral("INSERT INTO kavel_fin.cliente VALUES (1, 'Cliente Um')"));
    exec(QStringLiteral("INSERT INTO kavel_fin.especie_movimento VALUES (1, 'D'), (2, 'C')"));
    // Histories 1 and 7 have every flag at zero, while 4, 5 and 6 each set a different one, so
    // each flag's effect shows on its own.
    exec(
        QStringLiteral("INSERT INTO kavel_fin.historico_bancario VALUES (1, 'TARIFA', 0, 0, 0), "
                       "(4, 'TRANSFERENCIA', 1, 0, 0), (5, 'TRANSFERENCIA AUTOMATICA', 0, 1, 0), "
                       "(6, 'COM CONTRAPARTIDA', 0, 0, 1), (7, 'LIQUIDACAO', 0, 0, 0)"));
}

// The database goes first because it is attached to a connection that belongs to host_; the
// explicit resets keep that order whatever the order of the members.
CashFixture::~CashFixture() {
    database_.reset();
    host_.reset();
}

// ASSERT_TRUE leaves only this function, so the caller carries on after a failed statement. It
// also needs a void function, which is why the constructor seeds through here.
void CashFixture::exec(const QString& sql) const {
    QSqlQuery q(host_->connection());
    ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

// Table and column names become part of the SQL text and must be valid identifiers; the values are
// bound.
void CashFixture::insert(const QString& table, Columns columns) const {
    QStringList names, marks;
    for (const auto& [name, value] : columns) {
        names << QString::fromLatin1(name);
        marks << QStringLiteral("?");
    }
    QSqlQuery q(host_->connection());
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    // Binding is positional, so this loop has to walk the columns in the same order as the one
    // that built the names. A null QVariant is stored as NULL.
    for (const auto& [name, value] : columns) q.addBindValue(value);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

// The document is derived from the number, so seq 1 carries "DOC1" and a row can be traced back to
// its movement.
void CashFixture::movimento(int seq, const QString& data, int especie, int historico, double valor,
                            QVariant empenho, QVariant objeto, int empresa, QVariant contrapartida) const {
    insert(QStringLiteral("kavel_fin.movimento_bancario"), {{"sequencial_movimento_bancario", seq},
                                                            {"data", data},
                                                            {"codigo_especie_movimento", especie},
                                                            {"codigo_historico", historico},
                                                            {"codigo_empresa", empresa},
                                                            {"id_movimento_contrapartida", contrapartida},
                                                            {"documento", QStringLiteral("DOC%1").arg(seq)},
                                                            {"codigo_empenho", empenho},
                                                            {"codigo_objeto_custo", objeto},
                                                            {"valor", valor}});
}

// Sets all twelve parameters of the statement, then copies the rows in the order the query gives
// them.
std::vector<CashRow> CashFixture::run(const CashFilter& f) const {
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    setupCashStatementQuery(q);
    q.paramByName(QStringLiteral("empresa")).setAsFloat(f.empresa);
    q.paramByName(QStringLiteral("grupo")).setAsFloat(f.grupo);
    q.paramByName(QStringLiteral("empenho")).setAsFloat(f.empenho);
    q.paramByName(QStringLiteral("data_inicial")).setAsDate(core::toDateTime(f.inicio));
    q.paramByName(QStringLiteral("data_final")).setAsDate(core::toDateTime(f.fim));
    q.paramByName(QStringLiteral("incluir_filhos")).setAsString(f.incluirFilhos);
    const std::pair<const char*, QVariant> classes[] = {{"ativo", f.ativo},
                                                        {"passivo", f.passivo},
                                                        {"tipo_custo", f.tipoCusto},
                                                        {"despesa", f.despesa},
                                                        {"receita", f.receita}};
    for (const auto& [name, value] : classes) {
        db::Param& p = q.paramByName(QString::fromLatin1(name));
        // A null class has to reach the query as NULL, not as an empty text.
        if (value.isNull())
            p.clear();
        else
            p.setAsString(value.toString());
    }
    q.paramByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).setAsFloat(f.codigoObjetoCusto);
    // The loop below only moves forward and copies each row, so a forward-only cursor is enough.
    q.setUniDirectional(true);
    q.open();

    std::vector<CashRow> rows;
    for (; !q.eof(); q.next()) {
        CashRow r;
        r.teste = q.fieldByName(QStringLiteral("TESTE")).asString();
        r.chave = q.fieldByName(QStringLiteral("CHAVE")).asInteger();
        r.grupo = q.fieldByName(QStringLiteral("CODIGO_GRUPO_EMPENHO")).asInteger();
        r.descricaoGrupo = q.fieldByName(QStringLiteral("DESCRICAO_GRUPO")).asString();
        r.empenho = q.fieldByName(QStringLiteral("CODIGO_EMPENHO")).asInteger();
        r.descricaoEmpenho = q.fieldByName(QStringLiteral("DESCRICAO_EMPENHO")).asString();
        r.empresa = q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
        r.documento = q.fieldByName(QStringLiteral("DOCUMENTO")).asString();
        r.descricao = q.fieldByName(QStringLiteral("DESCRICAO")).asString();
        r.data = q.value(q.fieldIndex(QStringLiteral("DATA"))).toDateTime();
        r.tipo = q.fieldByName(QStringLiteral("TIPO")).asString();
        r.debito = q.fieldByName(QStringLiteral("VALOR_DEBITO")).asFloat();
        r.credito = q.fieldByName(QStringLiteral("VALOR_CREDITO")).asFloat();
        r.valor = q.fieldByName(QStringLiteral("VALOR")).asFloat();
        r.objetoCusto = q.fieldByName(QStringLiteral("OBJETO_CUSTO")).asString();
        r.qtdeObjCusto = q.fieldByName(QStringLiteral("QTDE_OBJCUSTO")).asInteger();

        // These checks do not stop the loop, so a bad row is reported and still returned. Exactly
        // one side may carry the amount: a D row of 15 needs debit 15 and credit 0.
        EXPECT_GT(r.valor, 0) << r.brief().toStdString();
        EXPECT_EQ(r.debito, r.tipo == QLatin1String("D") ? r.valor : 0.0) << r.brief().toStdString();
        EXPECT_EQ(r.credito, r.tipo == QLatin1String("C") ? r.valor : 0.0) << r.brief().toStdString();
        rows.push_back(r);
    }
    return rows;
}

// Keeps the query's order, so comparing this list also checks the sorting.
QStringList CashFixture::brief(const CashFilter& filter) const {
    QStringList out;
    for (const CashRow& r : run(filter)) out << r.brief();
    return out;
}
