/*
 * Gives each statement test a small host database with fixed master data, helpers that add
 * movements, titles and cheques to it, and readers that run a statement query over the result.
 * Inserts go straight to the host's own connection, while queries find the database by the name
 * "Data_Base", which the fixture attaches to a connection; a fixture therefore has to be alive
 * before anything is read. A read sets up the query, binds the filter and collects the rows, then
 * has the database summarise the same statement and compares that with the rows added up in C++.
 * Both sides build their keys with the same function and count money in whole cents, so they can
 * be compared for exact equality, order included.
 */
#include "query_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>

#include "data/shared_routines.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "statements/accrual_statement_query.h"
#include "statements/cash_statement_query.h"
#include "support/qt_app.h"

// Gives one line to compare in a test, such as "B|2|1|10|D|20.00|200 - PRODUCAO". The last three
// values go in through a single arg() call, so a percent sign in one of them is not taken for a
// place marker. A missing group is not told apart here; semGrupo holds that.
QString StatementRow::brief() const {
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(teste)
        .arg(chave)
        .arg(grupo)
        .arg(empenho)
        .arg(tipo, QString::number(valor, 'f', 2), objetoCusto);
}

QueryFixture::QueryFixture() {
    qtApp();  // the SQL drivers are plugins: they need the application object
    host_ = std::make_unique<TempHostDb>();
    database_ = std::make_unique<db::Database>();
    database_->setDatabaseName(QStringLiteral("Data_Base"));
    // The handle ties the name used by the queries to the connection host_ has just opened, so
    // host_ must be built first.
    database_->attachHandle({host_->connectionName(), db::Session::defaultSession().name()});

    exec(QStringLiteral(
        "INSERT INTO kavel_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'UM'), (2, 'DOIS')"));
    exec(
        QStringLiteral("INSERT INTO kavel_ger.grupo_empenho VALUES (1, 'DESPESAS'), (2, 'RECEITAS'), "
                       "(3, 'ATIVO E PASSIVO')"));
    // The accounts cover the five classes D, R, A, P and C that the filter can switch, and account
    // 30 has no group, which gives rows whose group is NULL.
    exec(QStringLiteral(
        "INSERT INTO kavel_ger.empenho (codigo_empenho, descricao, codigo_grupo_empenho, ativo, "
        "tipo_empenho_financeiro, tipo_classificacao, codigo_conta_contabil) VALUES "
        "(10, 'FORNECEDORES', 1, 1, 1, 'D', 910), (11, 'JUROS PAGOS', 1, 1, 1, 'D', 911), "
        "(12, 'DESCONTOS OBTIDOS', 2, 1, 1, 'R', 912), (20, 'VENDAS', 2, 1, 1, 'R', 920), "
        "(21, 'JUROS RECEBIDOS', 2, 1, 1, 'R', 921), (22, 'DESCONTOS CONCEDIDOS', 1, 1, 1, 'D', 922), "
        "(30, 'SEM GRUPO', NULL, 1, 1, 'D', 930), (40, 'APLICACOES', 3, 1, 1, 'A', 940), "
        "(50, 'EMPRESTIMOS', 3, 1, 1, 'P', 950), (60, 'MATERIA-PRIMA', 1, 1, 1, 'C', 960)"));
    // Leads from the ledger accounts that the title helpers write to the accounts a statement
    // shows: a surcharge booked on 911 is listed under 11, a discount on 912 under 12, and 921 and
    // 922 do the same for receivables.
    exec(QStringLiteral(
        "INSERT INTO kavel_fis.conta_contabil VALUES (911, 11), (912, 12), (921, 21), (922, 22)"));
    // 100, 110 and 111 form a chain three deep, in the third value as in the dotted code, while
    // 200 stands apart. A filter on 100 can thus be tried with and without its descendants.
    exec(
        QStringLiteral("INSERT INTO kavel_ger.objeto_custo VALUES (100, 'ADMINISTRACAO', NULL, '1', 1), "
                       "(110, 'ADM SETOR', 100, '1.1', 1), (111, 'ADM UNIDADE', 110, '1.1.1', 1), "
                       "(200, 'PRODUCAO', NULL, '2', 1)"));
    exec(QStringLiteral("INSERT INTO kavel_mat.fornecedor VALUES (1, 'Fornecedor Um')"));
    exec(QStringLiteral("INSERT INTO kavel_fin.cliente VALUES (1, 'Cliente Um')"));
    exec(QStringLiteral("INSERT INTO kavel_fin.especie_movimento VALUES (1, 'D'), (2, 'C')"));
    // Histories 4, 5 and 6 have one flag set apiece, each a different one; 1 and 7 have none and
    // serve plain movements and cheque settlements.
    exec(
        QStringLiteral("INSERT INTO kavel_fin.historico_bancario VALUES (1, 'TARIFA', 0, 0, 0), "
                       "(4, 'TRANSFERENCIA', 1, 0, 0), (5, 'TRANSFERENCIA AUTOMATICA', 0, 1, 0), "
                       "(6, 'COM CONTRAPARTIDA', 0, 0, 1), (7, 'LIQUIDACAO', 0, 0, 0)"));
}

// The database object holds a handle on the host's connection, so it goes first; the explicit
// resets keep that order whatever the order of the members in the class.
QueryFixture::~QueryFixture() {
    database_.reset();
    host_.reset();
}

QString QueryFixture::folder() const {
    return host_->folder();
}

// Moves "Data_Base" to another connection, and with it the statements and the work-table lists
// that go through that name. exec() and insert() are not affected: they stay on the host's own
// connection. The old handle is let go before the new one is taken.
void QueryFixture::attach(const QString& connectionName) const {
    database_->detachHandle();
    database_->attachHandle({connectionName, db::Session::defaultSession().name()});
}

// A failed ASSERT leaves only this function, so the caller carries on with the test already marked
// as failed; the message holds the SQL to show which statement it was.
void QueryFixture::exec(const QString& sql) const {
    QSqlQuery q(host_->connection());
    ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

// Names and marks grow in the same loop and the values are bound in that same order, so each value
// meets its column: {a, 1}, {b, 2} on t becomes "INSERT INTO t (a, b) VALUES (?, ?)". The table
// and column names go into the text as they are. An invalid QVariant is bound as NULL.
void QueryFixture::insert(const QString& table, Columns columns) const {
    QStringList names, marks;
    for (const auto& [name, value] : columns) {
        names << QString::fromLatin1(name);
        marks << QStringLiteral("?");
    }
    QSqlQuery q(host_->connection());
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    ASSERT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const auto& [name, value] : columns) q.addBindValue(value);
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString() << " in " << sql.toStdString();
}

// The date is bound as the text it is given, not as a date, so a test decides the stored form
// itself, for instance with a space or a 'T' before the time. The species is 1 for a debit and 2
// for a credit, as seeded in the constructor.
void QueryFixture::movimento(int seq, const QString& data, int especie, int historico, double valor,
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

// Fills the parameters of a query whose SQL is already set, so the setup function must run first.
// The summary queries take the same parameters, which is why both readers call it.
void QueryFixture::bind(db::Query& q, const StatementFilter& f) {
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
    // A null class has to reach the query as NULL and not as an empty text, hence the clear() in
    // place of a string.
    for (const auto& [name, value] : classes) {
        db::Param& p = q.paramByName(QString::fromLatin1(name));
        if (value.isNull())
            p.clear();
        else
            p.setAsString(value.toString());
    }
    // This is the key of a list in the work table, not a cost object's code: the value 1 selects
    // the list that listaObjetos() writes under key 1.
    q.paramByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).setAsFloat(f.codigoObjetoCusto);
}

// Uses nothing of the fixture itself: the rows come from whichever connection "Data_Base" is
// attached to at the time, which attach() may have changed.
std::vector<StatementRow> QueryFixture::run(const StatementFilter& f, QuerySetup setup) const {
    return readStatement(f, setup);
}

// A null setup stands for the cash statement. Besides returning the rows, it checks each one and
// compares the statement's summaries, so a test that only calls it already verifies these rules.
std::vector<StatementRow> readStatement(const StatementFilter& f, QuerySetup setup) {
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    (setup ? setup : setupCashStatementQuery)(q);
    QueryFixture::bind(q, f);
    q.setUniDirectional(true);
    q.open();

    std::vector<StatementRow> rows;
    for (; !q.eof(); q.next()) {
        StatementRow r;
        r.teste = q.fieldByName(QStringLiteral("TESTE")).asString();
        r.chave = q.fieldByName(QStringLiteral("CHAVE")).asInteger();
        r.grupo = q.fieldByName(QStringLiteral("CODIGO_GRUPO_EMPENHO")).asInteger();
        // The integer read above cannot say that the group is NULL, so the fact is kept on its
        // own; levelValues() needs it to build the key.
        r.semGrupo = q.fieldByName(QStringLiteral("CODIGO_GRUPO_EMPENHO")).isNull();
        r.descricaoGrupo = q.fieldByName(QStringLiteral("DESCRICAO_GRUPO")).asString();
        r.empenho = q.fieldByName(QStringLiteral("CODIGO_EMPENHO")).asInteger();
        r.descricaoEmpenho = q.fieldByName(QStringLiteral("DESCRICAO_EMPENHO")).asString();
        r.empresa = q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
        r.documento = q.fieldByName(QStringLiteral("DOCUMENTO")).asString();
        r.descricao = q.fieldByName(QStringLiteral("DESCRICAO")).asString();
        // Rebuilt from its date and time alone, the value loses any zone or offset the driver gave
        // it. QDateTime compares moments, so without this an equal clock time in another zone
        // would differ from the one a test writes.
        const QDateTime data = q.value(q.fieldIndex(QStringLiteral("DATA"))).toDateTime();
        r.data = data.isValid() ? QDateTime(data.date(), data.time()) : QDateTime();  // as cases write it
        r.tipo = q.fieldByName(QStringLiteral("TIPO")).asString();
        r.debito = q.fieldByName(QStringLiteral("VALOR_DEBITO")).asFloat();
        r.credito = q.fieldByName(QStringLiteral("VALOR_CREDITO")).asFloat();
        r.valor = q.fieldByName(QStringLiteral("VALOR")).asFloat();
        r.objetoCusto = q.fieldByName(QStringLiteral("OBJETO_CUSTO")).asString();
        r.qtdeObjCusto = q.fieldByName(QStringLiteral("QTDE_OBJCUSTO")).asInteger();

        // A row's amount is positive and its type tells the side: a 'D' of 10.00 has 10.00 in
        // debit and 0 in credit, a 'C' the reverse. The comparison is exact because the side's
        // column must repeat the amount, not recompute it.
        EXPECT_GT(r.valor, 0) << r.brief().toStdString();
        EXPECT_EQ(r.debito, r.tipo == QLatin1String("D") ? r.valor : 0.0) << r.brief().toStdString();
        EXPECT_EQ(r.credito, r.tipo == QLatin1String("C") ? r.valor : 0.0) << r.brief().toStdString();
        rows.push_back(r);
    }
    q.close();
    // Every case of a statement holds its printed summaries too: the database's sums at the levels
    // of the printed lines are its rows summed.
    const db::Statement* statement = !setup || setup == setupCashStatementQuery ? &cashStatementQuery()
                                     : setup == setupAccrualStatementQuery      ? &accrualStatementQuery()
                                                                                : nullptr;
    // With a setup other than the two known ones there is no statement to build a summary from, so
    // only the row checks above apply.
    if (statement) {
        // Groups alone and groups by account by cost object are the two cuts checked on each read;
        // the month level is not among them.
        for (const std::vector<SummaryLevel>& levels :
             {std::vector<SummaryLevel>{SummaryLevel::Group},
              std::vector<SummaryLevel>{SummaryLevel::Group, SummaryLevel::Account,
                                        SummaryLevel::CostObject}}) {
            const StatementSummaryQuery summary(*statement, levels);
            // Both lists are compared in sequence, so a right sum in the wrong place fails too.
            EXPECT_EQ(summedByTheDatabase(summary, f), summedHere(rows, levels))
                << "the database's sums at " << levels.size() << " levels";
        }
    }
    return rows;
}

// Keeps the statement's own order; a test that doesn't care about order passes the result through
// sorted().
QStringList QueryFixture::brief(const StatementFilter& filter, QuerySetup setup) const {
    QStringList out;
    for (const StatementRow& r : run(filter, setup)) out << r.brief();
    return out;
}

// Adds a payable title and its one payment. Without a settlement date it takes the day of the
// payment: "2024-01-31T00:00:00" gives "2024-01-31". The title is issued in December 2023, so in a
// January 2024 accrual statement only its surcharges and discounts can appear. Both surcharges
// share ledger account 911 and both discounts 912. Cost objects come from rateio(), called
// separately.
void tituloPago(const QueryFixture& f, int seq, double valor, const QString& dataPagamento, double bruto,
                double acrescimo1, double acrescimo2, double desconto1, double desconto2, int empresa,
                const QString& baixa) {
    f.insert(QStringLiteral("kavel_fin.titulo_pagar"),
             {{"sequencial_titulo_pagar", seq},
              {"codigo_fornecedor", 1},
              {"codigo_empresa", empresa},
              {"numero_titulo", QStringLiteral("NF-%1").arg(seq)},
              {"data_emissao", QStringLiteral("2023-12-01")},
              {"data_baixa", baixa.isEmpty() ? dataPagamento.left(10) : baixa},
              {"valor", valor},
              {"origem", QStringLiteral("M")}});
    f.insert(QStringLiteral("kavel_fin.pagamento_titulo"), {{"sequencial_titulo_pagar", seq},
                                                            {"data", dataPagamento},
                                                            {"valor_bruto", bruto},
                                                            {"acrescimo1", acrescimo1},
                                                            {"acrescimo2", acrescimo2},
                                                            {"desconto1", desconto1},
                                                            {"desconto2", desconto2},
                                                            {"conta_acrescimo1", 911},
                                                            {"conta_acrescimo2", 911},
                                                            {"conta_desconto1", 912},
                                                            {"conta_desconto2", 912}});
}

// Adds one allocation; call it once for each cost object of the title. A payment is split by
// allocation over title value, each share rounded alone: 0.18 paid on a title of 10 with
// allocations of 2.5 and 7.5 gives 0.045 and 0.135, listed as 0.05 and 0.14. A title of value 0
// with an allocation makes that division fail.
void rateio(const QueryFixture& f, int titulo, int empenho, QVariant objeto, double valor) {
    f.insert(QStringLiteral("kavel_fin.custo_titulo_pagar"), {{"sequencial_titulo_pagar", titulo},
                                                              {"codigo_empenho", empenho},
                                                              {"codigo_objeto_custo", objeto},
                                                              {"valor", valor}});
}

// Unlike a payable, a receivable carries its account, 20, and its cost object on the title row, so
// no allocation is needed. The title's value is the gross amount received, which means it is
// received in full.
void tituloRecebido(const QueryFixture& f, int seq, QVariant objeto, const QString& dataRecebimento,
                    double bruto, double acrescimo1, double acrescimo2, double desconto1, double desconto2,
                    int empresa, int cliente) {
    f.insert(QStringLiteral("kavel_fin.titulo_receber"),
             {{"sequencial_titulo_receber", seq},
              {"codigo_cliente", cliente},
              {"codigo_empresa", empresa},
              {"numero_titulo", QStringLiteral("DUP-%1").arg(seq)},
              {"data_emissao", QStringLiteral("2023-12-01")},
              {"data_baixa", dataRecebimento.left(10)},
              {"codigo_empenho", 20},
              {"codigo_objeto_custo", objeto},
              {"valor", bruto},
              {"origem", QStringLiteral("M")}});
    f.insert(QStringLiteral("kavel_fin.recebimento_titulo"), {{"sequencial_titulo_receber", seq},
                                                              {"data", dataRecebimento},
                                                              {"valor_bruto", bruto},
                                                              {"acrescimo1", acrescimo1},
                                                              {"acrescimo2", acrescimo2},
                                                              {"desconto1", desconto1},
                                                              {"desconto2", desconto2},
                                                              {"conta_acrescimo1", 921},
                                                              {"conta_acrescimo2", 921},
                                                              {"conta_desconto1", 922},
                                                              {"conta_desconto2", 922}});
}

// Ties a cheque to the bank movement that settles it. The movement has neither account nor cost
// object; those are on the cheque, reached through the linking row. The cheque's value is 20 above
// the net amount, so a query that read the wrong column would show 120 where 100 is expected.
void chequeLiquidado(const QueryFixture& f, int seq, int movimento, const QString& dataMovimento, int especie,
                     const QString& baixa, double liquido, int empresa) {
    f.movimento(movimento, dataMovimento, especie, 7, liquido, QVariant(), QVariant(), empresa);
    f.insert(QStringLiteral("kavel_fin.cheque_pre"), {{"sequencial_cheque_pre", seq},
                                                      {"codigo_cliente", 1},
                                                      {"codigo_empresa", empresa},
                                                      {"numero_cheque", 123450 + seq},
                                                      {"data", QStringLiteral("2023-12-20")},
                                                      {"data_baixa", baixa},
                                                      {"codigo_empenho", 20},
                                                      {"codigo_objeto_custo", 100},
                                                      {"valor", liquido + 20}});
    f.insert(QStringLiteral("kavel_fin.movimento_cheque_pre"), {{"sequencial_cheque_pre", seq},
                                                                {"sequencial_movimento_bancario", movimento},
                                                                {"valor_liquido", liquido}});
}

// Replaces the list under key 1, since the old entries are deleted first; an empty vector leaves
// it empty. The filter's codigoObjetoCusto must be 1 for a statement to use it.
void listaObjetos(const std::vector<int>& codigos) {
    DeleteClausulaIn(1);
    for (int c : codigos) InsertClausulaIn(1, core::Variant::integer(c));
}

// GoogleTest calls this to show a row when a comparison fails. The amounts are in cents: D1000 is
// a debit of 10.00.
void PrintTo(const SumRow& r, std::ostream* os) {
    *os << r.key.join(QLatin1Char('|')).toStdString() << " D" << r.debito << " C" << r.credito << " V"
        << r.valor << " Q" << r.qtde;
}

namespace {

using L = SummaryLevel;

// Rounding is needed because the product may fall just short: 1.15 * 100 is 114.99999999999999 in
// a double, which a plain cast would cut to 114. Sums of the integers then carry no binary error.
qint64 cents(double amount) {
    return std::llround(amount * 100);
}

// Any day of a month gives its first, so 2024-01-15 becomes "2024-01-01". In this form the order
// of the texts is the order of the dates.
QString monthOf(const QDateTime& date) {
    return QDate(date.date().year(), date.date().month(), 1).toString(Qt::ISODate);
}

// The part of a summary key that one level adds: a code and a description for groups and accounts,
// a single text for cost objects and months. A NULL group becomes "-" so that it doesn't merge
// with a group of code 0.
QStringList levelValues(const StatementRow& r, SummaryLevel level) {
    switch (level) {
        case L::Group:
            return {r.semGrupo ? QStringLiteral("-") : QString::number(r.grupo), r.descricaoGrupo};
        case L::Account:
            return {QString::number(r.empenho), r.descricaoEmpenho};
        case L::CostObject:
            return {r.objetoCusto};
        case L::Month:
            return {monthOf(r.data)};
    }
    return {};
}

}  // namespace

// The statement's rows summed here, in the order the summary promises: each level's values where
// the statement first lists them within the levels above, the months by date.
std::vector<SumRow> summedHere(const std::vector<StatementRow>& rows,
                               const std::vector<SummaryLevel>& levels) {
    std::map<QStringList, size_t> firstRow;  // prefix of the key -> first row listing it
    std::map<QStringList, SumRow> sums;
    std::map<QStringList, std::vector<QString>> order;  // full key -> its sort keys
    // The account's count of cost objects is on the lines of accounts by cost object only.
    auto has = [&levels](SummaryLevel level) { return std::count(levels.begin(), levels.end(), level) > 0; };
    const bool linesOfAccounts = has(L::Group) && has(L::Account) && has(L::CostObject) && !has(L::Month);
    for (size_t i = 0; i < rows.size(); ++i) {
        const StatementRow& r = rows[i];
        QStringList key;
        std::vector<QString> sortKeys;
        for (SummaryLevel level : levels) {
            key << levelValues(r, level);
            // emplace() keeps the index already there, so a prefix stays at the first row that
            // listed it.
            firstRow.emplace(key, i);
            // The index is padded to twelve digits because the sort keys are compared as text: row
            // 9 must come before row 10. If the rows list groups 2, 1, 2, group 2 gets index 0 and
            // group 1 index 1, so 2 comes first. A month is its own sort key, being an ISO date.
            sortKeys.push_back(level == L::Month
                                   ? key.last()
                                   : QStringLiteral("%1").arg(firstRow[key], 12, 10, QLatin1Char('0')));
        }
        SumRow& s = sums[key];
        s.key = key;
        s.debito += cents(r.debito);
        s.credito += cents(r.credito);
        s.valor += cents(r.valor);
        // Assigned and not added: the statement repeats the account's count on its rows, so a sum
        // would multiply it by their number.
        if (linesOfAccounts) s.qtde = r.qtdeObjCusto;
        order[key] = sortKeys;
    }
    std::vector<SumRow> out;
    for (const auto& [key, s] : sums) out.push_back(s);
    // The map holds the sums in the order of their keys' text; this puts them in the statement's
    // order. Two different keys differ in at least one sort key, so there are no ties.
    std::sort(out.begin(), out.end(),
              [&order](const SumRow& a, const SumRow& b) { return order[a.key] < order[b.key]; });
    return out;
}

// The summary as the database gives it. The amounts must be the decimals of the cents exactly (the
// double nearest to them), as a column of decimals reads: a sum of binary doubles is not.
std::vector<SumRow> summedByTheDatabase(const StatementSummaryQuery& summary, const StatementFilter& filter) {
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    summary.setup(q);
    QueryFixture::bind(q, filter);
    q.setUniDirectional(true);
    q.open();
    std::vector<SumRow> out;
    // Reads an amount and checks it before turning it into cents: 0.1 + 0.2 added as doubles is
    // 0.30000000000000004, which is not 30 / 100, and fails here although it rounds to the same 30
    // cents.
    auto amount = [&q](const char* name) {
        const double v = q.fieldByName(QString::fromLatin1(name)).asFloat();
        EXPECT_EQ(v, double(cents(v)) / 100) << name << " is no exact sum of cents: " << v;
        return cents(v);
    };
    for (; !q.eof(); q.next()) {
        // Only the columns that levelValues() needs are filled, so that the key is built just as
        // summedHere() builds it.
        StatementRow r;
        r.grupo = q.fieldByName(QStringLiteral("CODIGO_GRUPO_EMPENHO")).asInteger();
        r.semGrupo = q.fieldByName(QStringLiteral("CODIGO_GRUPO_EMPENHO")).isNull();
        r.descricaoGrupo = q.fieldByName(QStringLiteral("DESCRICAO_GRUPO")).asString();
        r.empenho = q.fieldByName(QStringLiteral("CODIGO_EMPENHO")).asInteger();
        r.descricaoEmpenho = q.fieldByName(QStringLiteral("DESCRICAO_EMPENHO")).asString();
        r.objetoCusto = q.fieldByName(QStringLiteral("OBJETO_CUSTO")).asString();
        SumRow s;
        for (SummaryLevel level : summary.levels()) {
            if (level == L::Month) {
                const QDateTime mes = q.value(q.fieldIndex(QStringLiteral("MES"))).toDateTime();
                // A month has to come as a date at midnight. Any other time puts a text in the key
                // that no summed row can have, so the comparison fails and shows why.
                s.key << (mes.time() == QTime(0, 0) ? monthOf(mes) : QStringLiteral("not midnight"));
            } else {
                s.key << levelValues(r, level);
            }
        }
        // These columns belong to a single row of the statement, so a summed line has to leave
        // them NULL.
        for (const char* unsummed :
             {"TESTE", "CHAVE", "CODIGO_EMPRESA", "DOCUMENTO", "DESCRICAO", "DATA", "TIPO"})
            EXPECT_TRUE(q.fieldByName(QString::fromLatin1(unsummed)).isNull()) << unsummed;
        s.debito = amount("VALOR_DEBITO");
        s.credito = amount("VALOR_CREDITO");
        s.valor = amount("VALOR");
        s.qtde = q.fieldByName(QStringLiteral("QTDE_OBJCUSTO")).asInteger();
        out.push_back(s);
    }
    // Returned as the query gave them, unsorted, so that the caller's comparison also tests the
    // query's ordering.
    return out;
}

// Works on its own copy, so a temporary can be passed. The order is that of text, with "10" before
// "2"; the expected list must go through the same sort or be written that way.
QStringList sorted(QStringList list) {
    list.sort();
    return list;
}

// Bytes as stored, with no translation of line ends. A file that can't be opened gives the same
// empty result as an empty one, so a test of absence needs QFile::exists().
QByteArray fileContents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
