// The accrual statement's query and its spreadsheet export, on each engine with the same fixtures.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QMetaType>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/db/query.h"
#include "platform/db/sql_text.h"
#include "platform/db/statement.h"
#include "query_fixture.h"
#include "statements/accrual_statement_query.h"

namespace {

// Passed to each f.run below, so the shared fixture runs the accrual query and reads its rows back
// as StatementRow.
const QuerySetup accrual = setupAccrualStatementQuery;

// Swaps the process-wide decimal separator for the lifetime of one object. The destructor puts the
// earlier value back however the scope is left, including by an exception, so a test cannot leak
// its separator into the next one.
class DecimalSeparator {
  public:
    // The initialiser list runs before the body, so saved_ holds the previous separator and not
    // the new one.
    explicit DecimalSeparator(QChar c) : saved_(core::formatSettings().decimalSeparator) {
        core::formatSettings().decimalSeparator = c;
    }
    ~DecimalSeparator() { core::formatSettings().decimalSeparator = saved_; }

  private:
    QChar saved_;
};

// A payable title of supplier 1, not paid; its allocations are added separately.
void tituloPagar(const QueryFixture& f, int seq, const QString& emissao, double valor,
                 const QString& origem = QStringLiteral("M"), int empresa = 1) {
    // The title number is derived from the key, title 3 being NF-3, which lets a test work out the
    // expected document from the row's key alone. No cost object goes in here: a payable title
    // gets its accounts and cost objects from its allocations, and one without allocations is not
    // listed.
    f.insert(QStringLiteral("kavel_fin.titulo_pagar"), {{"sequencial_titulo_pagar", seq},
                                                        {"codigo_fornecedor", 1},
                                                        {"codigo_empresa", empresa},
                                                        {"numero_titulo", QStringLiteral("NF-%1").arg(seq)},
                                                        {"data_emissao", emissao},
                                                        {"valor", valor},
                                                        {"origem", origem}});
}

// A receivable title of customer 1 and account 20, not received.
void tituloReceber(const QueryFixture& f, int seq, const QString& emissao, double valor, QVariant objeto,
                   const QString& origem = QStringLiteral("M"), int empresa = 1) {
    // Unlike a payable title, this one carries its ledger account and cost object itself and needs
    // no allocation rows. A null QVariant as objeto stands for a title without a cost object.
    f.insert(QStringLiteral("kavel_fin.titulo_receber"),
             {{"sequencial_titulo_receber", seq},
              {"codigo_cliente", 1},
              {"codigo_empresa", empresa},
              {"numero_titulo", QStringLiteral("DUP-%1").arg(seq)},
              {"data_emissao", emissao},
              {"codigo_empenho", 20},
              {"codigo_objeto_custo", objeto},
              {"valor", valor},
              {"origem", origem}});
}

// A cheque of customer 1, account 20 and cost object 100, not settled.
void cheque(const QueryFixture& f, int seq, const QString& data, double valor, int empresa = 1) {
    // The cheque number is stored as a number, 123451 for key 1, while the statement shows it as
    // text in its document column.
    f.insert(QStringLiteral("kavel_fin.cheque_pre"), {{"sequencial_cheque_pre", seq},
                                                      {"codigo_cliente", 1},
                                                      {"codigo_empresa", empresa},
                                                      {"numero_cheque", 123450 + seq},
                                                      {"data", data},
                                                      {"codigo_empenho", 20},
                                                      {"codigo_objeto_custo", 100},
                                                      {"valor", valor}});
}

// ---- The export's rows ----

const QStringList kHeadings = {
    QStringLiteral("Empresa"),
    QStringLiteral("Data"),
    QStringLiteral("Chave"),
    QStringLiteral("Documento"),
    QStringLiteral("Cód. Conta Contábil"),
    QStringLiteral("Detalhe Conta Contábil"),
    QStringLiteral("Objeto de Custos"),
    QStringLiteral("Descrição"),
    QStringLiteral("Valor Débito"),
    QStringLiteral("Valor Crédito"),
    QStringLiteral("Valor Total"),
    QStringLiteral("Grupo"),
};

// One run of the export: names and types hold one entry per column, and each row holds its values
// in that same column order, so an index such as row[10] means the same column in all three.
struct Export {
    QStringList names;
    std::vector<db::FieldType> types;
    std::vector<QVariantList> rows;
};

// Opens the export query as the export reads it and takes every row's values as the query gives them.
Export runExport(const StatementFilter& filter = {}, bool forwardOnly = true) {
    // The query text has to be set up before its parameters are bound, and the forward-only mode
    // is chosen before the query is opened.
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    setupAccrualExportQuery(q);
    QueryFixture::bind(q, filter);
    q.setUniDirectional(forwardOnly);
    q.open();
    Export out;
    // Column names and types are read once from the open query, apart from the row loop, so they
    // are filled in even when the filter admits no rows.
    for (int i = 0; i < q.fieldCount(); ++i) {
        out.names << q.field(i).name();
        out.types.push_back(q.field(i).type());
    }
    // Only moves forward, which a unidirectional query requires. Every row is read to the end, so
    // a database error raised while fetching a later row comes out of this function just like one
    // raised on opening.
    for (; !q.eof(); q.next()) {
        QVariantList row;
        for (int i = 0; i < q.fieldCount(); ++i) row << q.value(i);
        out.rows.push_back(row);
    }
    return out;
}

// The values of a row as text, each with a letter for the kind of value the query gave: i integer,
// f floating point, d date-time, s text, n Null.
QString described(const QVariantList& row) {
    // Null is tested first because a null QVariant can still carry a type and would otherwise be
    // described as a zero or an empty text. Floating point values are shown with four decimals so
    // that a missing rounding is visible: 12.345 left as it is would read f12.3450, rounded it
    // reads f12.3500. A kind not listed, such as a 32-bit integer, falls through to the letter s
    // and so fails a comparison that expects i.
    QStringList out;
    for (const QVariant& v : row) {
        if (v.isNull())
            out << QStringLiteral("n");
        else if (v.typeId() == QMetaType::LongLong)
            out << QStringLiteral("i") + v.toString();
        else if (v.typeId() == QMetaType::Double)
            out << QStringLiteral("f") + QString::number(v.toDouble(), 'f', 4);
        else if (v.typeId() == QMetaType::QDateTime)
            out << QStringLiteral("d") + v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        else
            out << QStringLiteral("s") + v.toString();
    }
    return out.join(QLatin1Char('|'));
}

}  // namespace

// TEST_P needs a fixture class with the suite's name, so both suites have to be declared ahead of
// their tests. The AccrualStatementText tests are plain TESTs: they only inspect the SQL texts and
// take no engine parameter.
DM_ENGINE_SUITE(AccrualStatementQuery);
DM_ENGINE_SUITE(AccrualExportQuery);

// ---- The texts ----

TEST(AccrualStatementText, BothEnginesShareParametersBranchesAndFiltersAndTheExportTheStatementsRows) {
    // Written in lower case because the names parsed from the texts are lowered before the
    // comparison. Both sides are sets, so neither the order nor the number of uses of a parameter
    // matters, but an extra or a missing one fails.
    const std::set<QString> parameters = {"empresa",
                                          "data_inicial",
                                          "data_final",
                                          "grupo",
                                          "empenho",
                                          "despesa",
                                          "receita",
                                          "tipo_custo",
                                          "ativo",
                                          "passivo",
                                          "codigo_objeto_custo",
                                          "incluir_filhos"};
    // Oracle has the twelve branches; on SQLite each payment and receipt is read once for its
    // surcharges and discounts, so those eight branches are two.
    struct Engine {
        // The oracle flag selects which text of the statement is checked against the rest of the
        // entry.
        bool oracle;
        // Markers that have to appear in the text in exactly this order, one for each branch.
        std::vector<const char*> comments;
        int branches;
        // A fragment of SQL, with its exact spacing, that is expected once in each surcharge or
        // discount branch; surcharges below is that number of branches.
        const char* surchargeAccount;
        int surcharges;
    };
    // Four branches are common to both texts: bank movements, payable titles, receivable titles
    // and cheques. Oracle adds eight for surcharges and discounts, making 12; SQLite adds two,
    // making 6.
    const Engine engines[] = {
        {true,
         {"-- bancário\n", "/* pagamento acrescimo 1 */", "/* pagamento acrescimo 2 */",
          "/* pagamento desconto 1 */", "/* pagamento desconto 2 */", "-- pagamentos\n", "-- recebimentos\n",
          "/* recebimentos acrescimo 1 */", "/* recebimentos acrescimo 2 */", "/* recebimento desconto 1 */",
          "/* recebimento desconto 2 */", "--cheques\n"},
         12,
         "e.conta codigo_empenho,\n",
         8},
        {false,
         {"-- bancário\n", "/* pagamento acrescimo 1 e 2, pagamento desconto 1 e 2 */", "-- pagamentos\n",
          "-- recebimentos\n", "/* recebimentos acrescimo 1 e 2, recebimento desconto 1 e 2 */",
          "--cheques\n"},
         6,
         "               e.conta,\n",
         2}};
    const db::Statement& statement = accrualStatementQuery();
    const db::Statement& exportacao = accrualExportQuery();
    for (const db::Statement* s : {&statement, &exportacao}) {
        const bool isExport = s == &exportacao;
        for (const Engine& engine : engines) {
            const bool isOracle = engine.oracle;
            const QString text = QString::fromUtf8(isOracle ? s->oracle : s->sqlite);
            const std::string label =
                std::string(isExport ? "export " : "statement ") + (isOracle ? "Oracle" : "SQLite");
            // The text and the expected set are compared for each of the four combinations of
            // statement or export with Oracle or SQLite; label tells which one failed.
            std::set<QString> names;
            for (const QString& n : db::parseSql(text).uniqueNames) names.insert(n.toLower());
            EXPECT_EQ(names, parameters) << label;

            // Each search starts at the previous match, so a marker that exists only earlier in
            // the text comes back as -1 and fails. Taking the maximum keeps the last good position
            // after a miss, so one missing marker does not make the following ones fail too.
            qsizetype at = 0;
            for (const char* c : engine.comments) {
                const qsizetype found = text.indexOf(QString::fromUtf8(c), at);
                EXPECT_GT(found, at) << label << ": " << c << " missing or out of order";
                at = std::max(found, at);
            }
            // N branches are joined by N - 1 unions, 11 for Oracle and 5 for SQLite. The line
            // breaks and the eight spaces are part of the pattern, so a union at another
            // indentation is not counted.
            EXPECT_EQ(text.count(QStringLiteral("\n        UNION ALL\n")), engine.branches - 1) << label;
            // Surcharges and discounts under the accounting account's `conta`.
            EXPECT_EQ(text.count(QString::fromUtf8(engine.surchargeAccount)), engine.surcharges) << label;
            // The alias e has to stand for the accounting account in every surcharge and discount
            // branch. The next check makes sure that no branch gives the same alias to the ledger
            // account.
            EXPECT_EQ(text.count(QStringLiteral("kavel_fis.conta_contabil e\n")), engine.surcharges) << label;
            EXPECT_FALSE(text.contains(QStringLiteral("kavel_ger.empenho e\n"))) << label;
            // The cost objects of work-table key 1; no accounts to disregard under key 2.
            EXPECT_TRUE(text.contains(QStringLiteral("CHAVE = 1"))) << label;
            EXPECT_FALSE(text.contains(QStringLiteral("CHAVE = 2"))) << label;
            // This marker belongs to the statement alone, so the expected result is the opposite
            // of isExport.
            EXPECT_EQ(text.contains(QStringLiteral("/*PRG#7848*/")), !isExport) << label;

            // One loop checks both directions. In the export each quoted heading has to follow the
            // one before it. In the statement none may occur: the search gives -1, heading stays
            // 0, and -1 > 0 is false, as isExport is.
            qsizetype heading = 0;
            for (const QString& h : kHeadings) {
                const qsizetype found = text.indexOf(QLatin1Char('"') + h + QLatin1Char('"'), heading);
                EXPECT_EQ(found > heading, isExport) << label << ": " << h.toStdString();
                heading = std::max(found, heading);
            }
        }
    }

    // Oracle-only syntax: the old outer join mark, the hierarchical query, the DUAL table and
    // TO_CHAR on a number. None of it may be left in the statement's SQLite text.
    for (const char* foreign : {"(+)", "CONNECT BY", "DUAL", "TO_CHAR(c.numero_cheque)"})
        EXPECT_FALSE(QString::fromUtf8(statement.sqlite).contains(QString::fromUtf8(foreign))) << foreign;
}

// ---- The rows of the statement ----

TEST_P(AccrualStatementQuery, PayableTitleListedPerAllocationAtItsValueWhetherPaidOrNot) {
    QueryFixture f;
    // 1 not paid, 2 paid in the period (the payment itself is not a row here), 3 without allocations,
    // 4 emitted before the period and paid in it.
    for (int seq : {1, 2, 3}) tituloPagar(f, seq, QStringLiteral("2024-01-10"), 100.01);
    tituloPagar(f, 4, QStringLiteral("2023-12-31"), 100.01);
    // The two allocations add up to the title's 100.01. Title 3 is skipped on purpose and so must
    // not appear in the result.
    for (int seq : {1, 2, 4}) {
        rateio(f, seq, 10, 100, 60.01);
        rateio(f, seq, 10, 200, 40.00);
    }
    f.insert(
        QStringLiteral("kavel_fin.pagamento_titulo"),
        {{"sequencial_titulo_pagar", 2}, {"data", QStringLiteral("2024-01-15")}, {"valor_bruto", 100.01}});
    f.insert(
        QStringLiteral("kavel_fin.pagamento_titulo"),
        {{"sequencial_titulo_pagar", 4}, {"data", QStringLiteral("2024-01-15")}, {"valor_bruto", 100.01}});
    // Titles 2 and 4 get the same settlement date inside the period, yet only title 2 is expected:
    // the emission date decides, and title 4 was emitted on 2023-12-31.
    f.exec(
        QStringLiteral("UPDATE kavel_fin.titulo_pagar SET data_baixa = '2024-01-15' WHERE "
                       "sequencial_titulo_pagar IN (2, 4)"));

    QStringList got;
    for (const StatementRow& r : f.run({}, accrual)) {
        got << r.brief();
        EXPECT_EQ(r.data, QDateTime(QDate(2024, 1, 10), QTime(0, 0))) << "the emission date";
        EXPECT_EQ(r.documento, QStringLiteral("NF-%1").arg(r.chave));
        EXPECT_EQ(r.descricao, QStringLiteral("Fornecedor Um"));
        // Counts the distinct cost objects of the account, not its rows: account 10 has four rows
        // here but only the cost objects 100 and 200.
        EXPECT_EQ(r.qtdeObjCusto, 2);
    }
    // Each text reads kind, key, group, account, debit or credit, value and cost object. The list
    // is not sorted, so the row order is tested as well: cost object 100 comes before 200, and the
    // titles follow by key within each.
    EXPECT_EQ(got,
              QStringList({"P|1|1|10|D|60.01|100 - ADMINISTRACAO", "P|2|1|10|D|60.01|100 - ADMINISTRACAO",
                           "P|1|1|10|D|40.00|200 - PRODUCAO", "P|2|1|10|D|40.00|200 - PRODUCAO"}));
}

TEST_P(AccrualStatementQuery, SettledByWriteOffType19OrOfOrigemOLeftOut) {
    QueryFixture f;
    struct Case {
        char kind;      // P payable title, R receivable title, L cheque
        int tipoBaixa;  // of its pagamento_fatura, recebimento_fatura or recebimento_cheque_fatura row; 0
                        // none
        const char* origem;
        // Whether the statement is expected to show the case.
        bool listed;
    };
    // Each kind is tried with no write-off, with type 19 and with type 7. The type 7 cases show
    // that the value 19 excludes a row, not the mere presence of a write-off. Cheques are created
    // without an origem, so they have no O case.
    const Case cases[] = {
        {'P', 0, "M", true}, {'P', 19, "M", false}, {'P', 7, "M", true}, {'P', 0, "O", false},
        {'R', 0, "M", true}, {'R', 19, "M", false}, {'R', 7, "M", true}, {'R', 0, "O", false},
        {'L', 0, "", true},  {'L', 19, "", false},  {'L', 7, "", true},
    };
    // Keys join the kind and the running number, which is shared by all three kinds. The table
    // gives P1, P3, R5, R7, L9 and L11.
    std::set<QString> expected;
    int seq = 0;
    for (const Case& k : cases) {
        ++seq;
        const QString origem = QString::fromLatin1(k.origem);
        if (k.kind == 'P') {
            tituloPagar(f, seq, QStringLiteral("2024-01-10"), 50, origem);
            // Without this allocation the title would be missing for another reason, and the cases
            // expected to be left out would prove nothing.
            rateio(f, seq, 10, QVariant(), 50);
            // Type 0 creates no write-off row at all, rather than a row of type 0.
            if (k.tipoBaixa)
                f.insert(QStringLiteral("kavel_fin.pagamento_fatura"),
                         {{"sequencial_titulo_pagar", seq}, {"codigo_tipo_baixa", k.tipoBaixa}});
        } else if (k.kind == 'R') {
            tituloReceber(f, seq, QStringLiteral("2024-01-10"), 50, QVariant(), origem);
            if (k.tipoBaixa)
                f.insert(QStringLiteral("kavel_fin.recebimento_fatura"),
                         {{"sequencial_titulo_receber", seq}, {"codigo_tipo_baixa", k.tipoBaixa}});
        } else {
            cheque(f, seq, QStringLiteral("2024-01-10"), 50);
            if (k.tipoBaixa)
                f.insert(QStringLiteral("kavel_fin.recebimento_cheque_fatura"),
                         {{"sequencial_cheque_pre", seq}, {"codigo_tipo_baixa", k.tipoBaixa}});
        }
        if (k.listed) expected.insert(QStringLiteral("%1%2").arg(QLatin1Char(k.kind)).arg(seq));
    }
    // A set, so this test looks only at which titles and cheques are present, not at their order
    // or at repeated rows.
    std::set<QString> got;
    for (const StatementRow& r : f.run({}, accrual))
        got.insert(QStringLiteral("%1%2").arg(r.teste).arg(r.chave));
    EXPECT_EQ(got, expected);
}

TEST_P(AccrualStatementQuery, ChequeAlwaysACreditAtItsOwnDateForItsFullValue) {
    QueryFixture f;
    cheque(f, 1, QStringLiteral("2024-01-12"), 1000);
    cheque(f, 2, QStringLiteral("2023-12-20"), 300);  // dated before the period, settled in it
    // Cheque 1 comes back through a debit movement in the period at a lower net value; cheque 2 is
    // settled in the period. Neither settlement is a row, nor are their bank movements.
    for (const auto& [seq, mov, especie] : {std::tuple{1, 51, 1}, std::tuple{2, 52, 2}}) {
        // Both movements lie inside the period, so they would appear if the query did not leave
        // out the bank side of a cheque.
        f.movimento(mov, QStringLiteral("2024-01-20"), especie, 7, 980, 20);
        f.insert(
            QStringLiteral("kavel_fin.movimento_cheque_pre"),
            {{"sequencial_cheque_pre", seq}, {"sequencial_movimento_bancario", mov}, {"valor_liquido", 980}});
    }
    // There is no WHERE clause: both cheques are settled inside the period, including cheque 2,
    // which is dated before it.
    f.exec(QStringLiteral("UPDATE kavel_fin.cheque_pre SET data_baixa = '2024-01-20'"));

    const std::vector<StatementRow> rows = f.run({}, accrual);
    // ASSERT stops the test here when the count is wrong, since the next lines read rows[0]. A
    // single row also shows that cheque 2 and both bank movements are left out.
    ASSERT_EQ(rows.size(), 1u);
    // A credit of 1000.00, the cheque's own value, although its settlement was a debit movement
    // with a net value of 980.
    EXPECT_EQ(rows[0].brief(), QStringLiteral("L|1|2|20|C|1000.00|100 - ADMINISTRACAO"));
    EXPECT_EQ(rows[0].data, QDateTime(QDate(2024, 1, 12), QTime(0, 0)));
    EXPECT_EQ(rows[0].documento, QStringLiteral("123451"));
    EXPECT_EQ(rows[0].descricao, QStringLiteral("Cliente Um"));
}

TEST_P(AccrualStatementQuery,
       SurchargesAndDiscountsByPaymentDateWithSettlementDateUnderTheAccountingAccount) {
    QueryFixture f;
    // The ledger accounts no longer name the accounting accounts: only its `conta` leads to them.
    f.exec(QStringLiteral("UPDATE kavel_ger.empenho SET codigo_conta_contabil = NULL"));
    // Titles emitted before the period: only what their payment and receipt add is listed.
    tituloPago(f, 1, 100, QStringLiteral("2024-01-15"), 100, 10, 0, 5, 0, 1, QStringLiteral("2024-01-16"));
    // Allocations of 60 and 40 on a title of 100 set the shares by which its surcharge and
    // discount are split.
    rateio(f, 1, 10, 100, 60);
    rateio(f, 1, 10, 200, 40);
    tituloPago(f, 2, 100, QStringLiteral("2024-02-01"), 100, 10, 0, 0, 0, 1, QStringLiteral("2024-01-31"));
    tituloRecebido(f, 3, 200, QStringLiteral("2024-01-20"), 500, 0, 7, 0, 2);

    QStringList got;
    for (const StatementRow& r : f.run({}, accrual)) {
        got << r.brief() + QLatin1Char('|') + r.data.date().toString(Qt::ISODate);
        EXPECT_EQ(r.descricao, r.teste == QLatin1String("P") ? QStringLiteral("Fornecedor Um")
                                                             : QStringLiteral("Cliente Um"));
    }
    // Title 1 is paid on the 15th but its rows carry the settlement date, the 16th. Its surcharge
    // of 10 is split into debits of 6.00 and 4.00 on account 11, its discount of 5 into credits of
    // 3.00 and 2.00 on account 12. For the receipt the sides are reversed: the surcharge of 7 is a
    // credit and the discount of 2 a debit. Amounts of zero give no row. Both lists are sorted
    // because the order is not under test here.
    EXPECT_EQ(
        sorted(got),
        sorted({"P|1|1|11|D|6.00|100 - ADMINISTRACAO|2024-01-16", "P|1|1|11|D|4.00|200 - PRODUCAO|2024-01-16",
                "P|1|2|12|C|3.00|100 - ADMINISTRACAO|2024-01-16", "P|1|2|12|C|2.00|200 - PRODUCAO|2024-01-16",
                "R|3|2|21|C|7.00|200 - PRODUCAO|2024-01-20", "R|3|1|22|D|2.00|200 - PRODUCAO|2024-01-20"}));
}

TEST_P(AccrualStatementQuery, AccountWithoutGroupListedAfterEveryCodedGroupAndLeftOutWhenAGroupIsChosen) {
    QueryFixture f;
    // A group coded 0 does not take the account in: the group is outer-joined on its code.
    f.exec(QStringLiteral("INSERT INTO kavel_ger.grupo_empenho VALUES (0, 'GRUPO ZERO')"));
    f.movimento(1, QStringLiteral("2024-01-05"), 1, 1, 10, 30, 100);
    f.movimento(2, QStringLiteral("2024-01-06"), 1, 1, 11, 30, 200);
    f.movimento(3, QStringLiteral("2024-01-07"), 1, 1, 12, 40);
    f.movimento(4, QStringLiteral("2024-01-08"), 1, 1, 13, 10);

    const std::vector<StatementRow> rows = f.run({}, accrual);
    // A missing group is written as null through semGrupo, so it cannot be mistaken for the group
    // coded 0 that was inserted above.
    QStringList got;
    for (const StatementRow& r : rows)
        got << QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(r.chave)
                   .arg(r.semGrupo ? QStringLiteral("null") : QString::number(r.grupo))
                   .arg(r.descricaoGrupo)
                   .arg(r.empenho)
                   .arg(r.qtdeObjCusto);
    // Account 30 has the earliest movements but comes last because it has no group, and it does
    // not take the name GRUPO ZERO. The last figure is the account's number of distinct cost
    // objects: 2 for account 30, with 100 and 200, and 0 for accounts 10 and 40, whose movements
    // name none.
    EXPECT_EQ(got, QStringList({"4|1|DESPESAS|10|0", "3|3|ATIVO E PASSIVO|40|0", "1|null|SEM EMPENHO!|30|2",
                                "2|null|SEM EMPENHO!|30|2"}));

    // Each group has exactly one account with one movement, so a list of one element also shows
    // that account 30 does not slip in under either group.
    for (const double grupo : {1.0, 3.0}) {
        StatementFilter filter;
        filter.grupo = grupo;
        QList<qint64> accounts;
        for (const StatementRow& r : f.run(filter, accrual)) accounts << r.empenho;
        EXPECT_EQ(accounts, QList<qint64>({grupo == 1 ? 10 : 40})) << "group " << grupo;
    }
}

// The title and cheque branches have periods and companies of their own.
TEST_P(AccrualStatementQuery, EmissionAndChequeDatesInclusiveAndTheCompanyOfTheTitleOrCheque) {
    QueryFixture f;
    // The period ends at midnight on 2024-01-31, so a date without time on that day is inside,
    // while 10:00 on the same day is already outside. Cases 2, 3 and 4 are the ones expected; case
    // 7 has a valid date but belongs to company 2.
    const struct {
        const char* data;
        int empresa;
        bool inJanuaryOfCompany1;
    } cases[] = {{"2023-12-31 23:59:59", 1, false}, {"2024-01-01", 1, true},
                 {"2024-01-31", 1, true},           {"2024-01-31 00:00:00", 1, true},
                 {"2024-01-31 10:00:00", 1, false}, {"2024-02-01", 1, false},
                 {"2024-01-15", 2, false}};
    std::set<qint64> expected;
    qint64 seq = 0;
    for (const auto& k : cases) {
        // One number serves as the key of the payable title, the receivable title and the cheque
        // alike, so a single expected set does for all three kinds.
        ++seq;
        const QString data = QString::fromLatin1(k.data);
        tituloPagar(f, seq, data, 10, QStringLiteral("M"), k.empresa);
        rateio(f, seq, 10, QVariant(), 10);
        tituloReceber(f, seq, data, 10, QVariant(), QStringLiteral("M"), k.empresa);
        cheque(f, seq, data, 10, k.empresa);
        if (k.inJanuaryOfCompany1) expected.insert(seq);
    }
    StatementFilter empresa1;
    empresa1.empresa = 1;
    std::map<QString, std::set<qint64>> got;
    for (const StatementRow& r : f.run(empresa1, accrual)) got[r.teste].insert(r.chave);
    // Indexing the map creates an empty set for a kind that returned nothing, so a missing branch
    // shows up as a failed comparison.
    for (const char* kind : {"P", "R", "L"}) EXPECT_EQ(got[QString::fromLatin1(kind)], expected) << kind;

    // The default filter names no company, and cheque 7 of company 2 has to appear under it.
    std::set<qint64> all;
    for (const StatementRow& r : f.run({}, accrual))
        if (r.teste == QLatin1String("L")) all.insert(r.chave);
    EXPECT_EQ(all.count(7), 1u) << "company 0 admits every company";
}

// ---- The export ----

TEST_P(AccrualExportQuery,
       TwelveTypedColumnsRoundedAmountsDatesWithoutTimeAndTextsForNoneWithEitherSeparator) {
    QueryFixture f;
    // The time of day and the third decimal are there to be lost: the export has to give midnight
    // and 12.35.
    f.movimento(1, QStringLiteral("2024-01-10 09:30:00"), 1, 1, 12.345, 10, 100);
    f.movimento(2, QStringLiteral("2024-01-11"), 2, 1, 1234567.891, 30);
    tituloPagar(f, 3, QStringLiteral("2024-01-12"), 9999999.99);
    rateio(f, 3, 10, 200, 9999999.99);
    for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
        // It needs a name: an unnamed temporary would be destroyed at the end of this statement,
        // and the export would run with the old separator.
        const DecimalSeparator module(separator);
        const Export e = runExport();

        EXPECT_EQ(e.names, kHeadings);
        using T = db::FieldType;
        // Types are checked apart from the values, since the columns must be typed as numbers and
        // dates rather than as formatted text.
        EXPECT_EQ(e.types,
                  std::vector<T>({T::Integer, T::DateTime, T::Integer, T::String, T::Integer, T::String,
                                  T::String, T::String, T::Float, T::Float, T::Float, T::String}));
        QStringList got;
        for (const QVariantList& row : e.rows) got << described(row);
        // The side without an amount is 0 rather than Null, and the total repeats the amount
        // without a sign, for a credit too: 1234567.891 becomes 1234567.89. Missing cost object
        // and group become 0 - NENHUM and 0 - SEM EMPENHO!. The movement of account 30 comes last
        // in spite of its earlier date because the account has no group.
        EXPECT_EQ(got,
                  QStringList({
                      "i1|d2024-01-10T00:00:00|i1|sDOC1|i10|sFORNECEDORES|s100 - ADMINISTRACAO|sTARIFA|"
                      "f12.3500|f0.0000|f12.3500|s1 - DESPESAS",
                      "i1|d2024-01-12T00:00:00|i3|sNF-3|i10|sFORNECEDORES|s200 - PRODUCAO|sFornecedor Um|"
                      "f9999999.9900|f0.0000|f9999999.9900|s1 - DESPESAS",
                      "i1|d2024-01-11T00:00:00|i2|sDOC2|i30|sSEM GRUPO|s0 - NENHUM|sTARIFA|"
                      "f0.0000|f1234567.8900|f1234567.8900|s0 - SEM EMPENHO!",
                  }))
            << "decimal separator '" << QString(separator).toStdString() << "'";
    }
}

TEST_P(AccrualExportQuery, RowsInTheStatementsOrderUnderTheSameFilter) {
    QueryFixture f;
    int seq = 0;
    for (const auto& [empenho, objeto] :
         {std::pair{20, QVariant(200)}, std::pair{30, QVariant()}, std::pair{10, QVariant(200)},
          std::pair{10, QVariant(100)}, std::pair{40, QVariant()}, std::pair{10, QVariant()}}) {
        ++seq;
        // Dates run backwards from 2024-01-19 to 2024-01-14 as the keys rise, and accounts and
        // cost objects are mixed, so neither insertion order nor date order alone gives the
        // expected sequence. The day keeps two digits for every key used.
        f.movimento(seq, QStringLiteral("2024-01-%1").arg(20 - seq), 1, 1, 10 + seq, empenho, objeto);
    }
    tituloReceber(f, 7, QStringLiteral("2024-01-03"), 70, 100);
    cheque(f, 8, QStringLiteral("2024-01-02"), 80);
    // Group 0 means no restriction and gives all eight rows. Group 2 takes only account 20:
    // movement 1, title 7 and cheque 8.
    for (const double grupo : {0.0, 2.0}) {
        StatementFilter filter;
        filter.grupo = grupo;
        QStringList statement, exported;
        for (const StatementRow& r : f.run(filter, accrual))
            statement << QStringLiteral("%1:%2:%3").arg(r.chave).arg(r.empenho).arg(r.valor);
        // Columns 2, 4 and 10 are the key, the account code and the total, set against the key,
        // account and value of the statement's row.
        for (const QVariantList& row : runExport(filter).rows)
            exported << QStringLiteral("%1:%2:%3")
                            .arg(row[2].toLongLong())
                            .arg(row[4].toLongLong())
                            .arg(row[10].toDouble());
        EXPECT_EQ(exported, statement) << "group " << grupo;
        // Without the count, two empty lists would compare as equal and the test would pass with
        // nothing exported.
        EXPECT_EQ(statement.size(), grupo == 0 ? 8 : 3) << "group " << grupo;
    }
}

TEST_P(AccrualExportQuery, AnAmountTooLongForTheNumberFormatFailsWithTheDatabaseError) {
    QueryFixture f;
    struct Case {
        double valor;
        bool fails;
    };
    // The limit is seven digits before the decimal point. 9999999.99 still fits; 9999999.995 is
    // below ten million but rounds up to 10000000.00, which has eight digits and fails as 10000000
    // does.
    for (const Case& k : {Case{9999999.99, false}, Case{9999999.995, true}, Case{10000000, true}}) {
        // Every case inserts movements 1 and 2 again, so those of the case before have to go
        // first.
        f.exec(QStringLiteral("DELETE FROM kavel_fin.movimento_bancario"));
        f.movimento(1, QStringLiteral("2024-01-10"), 2, 1, 5, 20);
        f.movimento(2, QStringLiteral("2024-01-11"), 1, 1, k.valor, 10);
        // Both ways of reading are tried because they may meet the failing row at different
        // moments, on opening or while fetching; either has to end in the same error.
        for (const bool forwardOnly : {true, false}) {
            if (!k.fails) {
                EXPECT_EQ(runExport({}, forwardOnly).rows.size(), 2u) << k.valor;
                continue;
            }
            try {
                runExport({}, forwardOnly);
                // Reached only when no error was thrown. An exception of another type is not
                // caught here and fails the test by itself.
                ADD_FAILURE() << k.valor << " exported";
            } catch (const core::DatabaseError& e) {
                // Oracle refuses the '#'s of the format; PostgreSQL the number beyond numeric(9,2).
                EXPECT_TRUE(e.message().contains(engine() == Engine::Postgres
                                                     ? QStringLiteral("numeric field overflow")
                                                     : QStringLiteral("ORA-01722: invalid number")))
                    << e.message().toStdString();
            }
        }
    }
}

TEST(AccrualStatementText, PostgresTextsTakeTheSameParametersEachCastToItsType) {
    // The Oracle text supplies the expected parameter names, so the two texts cannot drift apart
    // without this test failing.
    for (const db::Statement* s : {&accrualStatementQuery(), &accrualExportQuery()}) {
        const QString oracle = QString::fromUtf8(s->oracle);
        const QString postgres = QString::fromUtf8(s->postgres);
        std::set<QString> expected, names;
        for (const QString& n : db::parseSql(oracle).uniqueNames) expected.insert(n.toLower());
        for (const QString& n : db::parseSql(postgres).uniqueNames) names.insert(n.toLower());
        EXPECT_EQ(names, expected);
        const QRegularExpression cast(QStringLiteral("CAST\\(:\\w+ AS (numeric|timestamp|text)\\)"));
        // Compares casts with occurrences, not with names: a parameter used three times counts
        // once among the unique names but needs three casts. A single use without a cast makes the
        // numbers differ.
        EXPECT_EQ(postgres.count(cast), int(db::parseSql(postgres).occurrences.size()));
        // Twelve branches as Oracle's, surcharges and discounts under the accounting account.
        EXPECT_EQ(postgres.count(QStringLiteral("\n        UNION ALL\n")), 11);
        EXPECT_EQ(postgres.count(QStringLiteral("JOIN kavel_fis.conta_contabil e ON")), 8);
        EXPECT_FALSE(postgres.contains(QStringLiteral("(+)")));
    }
}
