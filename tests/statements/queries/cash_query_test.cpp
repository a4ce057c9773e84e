// The cash statement's query on each engine: one fixture per case, a few movements each.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "data/shared_routines.h"
#include "platform/core/format_settings.h"
#include "platform/db/query.h"
#include "platform/db/sql_text.h"
#include "platform/db/statement.h"
#include "query_fixture.h"
#include "statements/cash_statement_query.h"

namespace {}  // namespace

// The TEST_P cases below belong to this suite and need a database. The CashStatementText case
// stays outside it because it only reads the SQL texts.
DM_ENGINE_SUITE(CashStatementQuery);

// ---- The two texts ----

TEST(CashStatementText, BothEnginesTakeTheSameParametersAndListTheBranchesInOrder) {
    const db::Statement& s = cashStatementQuery();
    const QString oracle = QString::fromUtf8(s.oracle);
    const QString sqlite = QString::fromUtf8(s.sqlite);

    // Lower case and a set make the comparison blind to spelling, order and repetition:
    // CODIGO_OBJETO_CUSTO and codigo_objeto_custo count as one name.
    auto names = [](const QString& text) {
        std::set<QString> out;
        for (const QString& n : db::parseSql(text).uniqueNames) out.insert(n.toLower());
        return out;
    };
    // Compared as whole sets, so an extra parameter in one engine's text fails just like a missing
    // one.
    const std::set<QString> expected = {"empresa",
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
    const QString postgres = QString::fromUtf8(s.postgres);
    EXPECT_EQ(names(oracle), expected);
    EXPECT_EQ(names(sqlite), expected);
    EXPECT_EQ(names(postgres), expected);

    // The branches are recognised by these comments inside the SQL, so rewording one there means
    // changing it here too.
    const char* comments[] = {"/* bancário */",
                              "/* pagamento acrescimo 1 */",
                              "/* pagamento acrescimo 2 */",
                              "/* pagamento desconto 1 */",
                              "/* pagamento desconto 2 */",
                              "/* pagamentos */",
                              "/* recebimentos */",
                              "/* recebimentos acrescimo 1 */",
                              "/* recebimentos acrescimo 2 */",
                              "/* recebimento desconto 1 */",
                              "/* recebimento desconto 2 */",
                              "/* liquidação cheques */"};
    // On SQLite each payment and each receipt is read once: five branches of Oracle are one there.
    const char* sqliteComments[] = {
        "/* bancário */", "/* pagamentos, pagamento acrescimo 1 e 2, pagamento desconto 1 e 2 */",
        "/* recebimentos, recebimentos acrescimo 1 e 2, recebimento desconto 1 e 2 */",
        "/* liquidação cheques */"};
    const std::pair<const QString*, std::vector<const char*>> engines[] = {
        {&oracle, {std::begin(comments), std::end(comments)}},
        {&sqlite, {std::begin(sqliteComments), std::end(sqliteComments)}},
        {&postgres, {std::begin(comments), std::end(comments)}}};
    for (const auto& [text, branches] : engines) {
        // Each search starts where the previous marker was found, which is what proves the order.
        int at = 0;
        for (const char* c : branches) {
            const int found = text->indexOf(QString::fromUtf8(c), at);
            EXPECT_GT(found, at) << c << " missing or out of order";
            // A missing marker gives -1; keeping the larger position lets the later markers still
            // be checked from the last good one.
            at = std::max(found, at);
        }
        // One separator fewer than branches: eleven for twelve, three for SQLite's four. The
        // pattern includes the line break and the eight spaces of indentation, so the layout of
        // the SQL text counts as well.
        EXPECT_EQ(text->count(QStringLiteral("UNION ALL\n        /*")), int(branches.size()) - 1);
    }

    // The Oracle text is the host's own, pinned whole with the others (statement_texts_test.cpp); the
    // stand-ins' texts speak their engines' dialects.
    for (const char* foreign : {"(+)", "CONNECT BY", "DUAL", "TO_CHAR"})
        EXPECT_FALSE(sqlite.contains(QString::fromUtf8(foreign))) << foreign;
    EXPECT_FALSE(sqlite.contains(
        QRegularExpression(QStringLiteral("\\bover\\s*\\("), QRegularExpression::CaseInsensitiveOption)))
        << "SQLite has no distinct count over a window";
    // PostgreSQL's own dialect: every parameter cast to its type, the session's work table.
    EXPECT_TRUE(postgres.startsWith(QStringLiteral("WITH RECURSIVE /*PRG#7678*/ objetos")));
    // Compared without regard to case, since these are SQL words and "nvl(" would be just as
    // foreign as "NVL(".
    for (const char* foreign :
         {"(+)", "CONNECT BY", "DUAL", "NVL(", "decode(", "KAVEL.CLAUSULA_IN", "rowid", "COUNT(DISTINCT"})
        EXPECT_FALSE(postgres.contains(QString::fromUtf8(foreign), Qt::CaseInsensitive)) << foreign;
    const db::ParsedSql parsed = db::parseSql(postgres);
    // Casts are counted against occurrences and not against distinct names: a parameter used twice
    // needs its cast both times.
    const int casts =
        postgres.count(QRegularExpression(QStringLiteral("CAST\\(:\\w+ AS (numeric|timestamp|text)\\)")));
    EXPECT_EQ(casts, int(parsed.occurrences.size())) << "every parameter has its type";
}

// Opens the query by hand instead of through the fixture's run, because names and types of the
// fields can only be asked of the open query.
TEST_P(CashStatementQuery, RowHasTheSixteenUpperCaseFieldsAndDataIsADate) {
    QueryFixture f;
    f.movimento(1, QStringLiteral("2024-01-10 09:30:00"), 1, 1, 15, 10, 100);
    db::Query q;
    q.setDatabaseName(QStringLiteral("Data_Base"));
    setupCashStatementQuery(q);
    // Zero means no restriction for these four, so the single movement is not filtered out.
    for (const char* n : {"empresa", "grupo", "empenho", "CODIGO_OBJETO_CUSTO"})
        q.paramByName(QString::fromLatin1(n)).setAsInteger(0);
    q.paramByName(QStringLiteral("data_inicial")).setAsDate(core::toDateTime(QDate(2024, 1, 1)));
    q.paramByName(QStringLiteral("data_final")).setAsDate(core::toDateTime(QDate(2024, 1, 31)));
    q.paramByName(QStringLiteral("incluir_filhos")).setAsString(QStringLiteral("N"));
    // All five classes get the letter D, which is enough to admit account 10, an account of that
    // class.
    for (const char* n : {"despesa", "receita", "tipo_custo", "ativo", "passivo"})
        q.paramByName(QString::fromLatin1(n)).setAsString(QStringLiteral("D"));
    q.open();
    ASSERT_FALSE(q.eof());
    QStringList names;
    for (int i = 0; i < q.fieldCount(); ++i) names << q.field(i).name();
    // Compared as a list, so the position of each field is checked along with its upper-case name.
    EXPECT_EQ(names, statement_row::fieldNames());
    EXPECT_EQ(names.size(), 16);
    const db::Field data = q.fieldByName(QStringLiteral("DATA"));
    EXPECT_EQ(data.type(), db::FieldType::DateTime);
    // The time of day has to survive: 09:30 comes back with the date although the period is given
    // in whole days.
    EXPECT_EQ(core::toQDateTime(data.asDateTime()), QDateTime(QDate(2024, 1, 10), QTime(9, 30)));
    EXPECT_EQ(q.fieldByName(QStringLiteral("VALOR")).type(), db::FieldType::Float);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRICAO")).asString(), QStringLiteral("TARIFA"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("DOCUMENTO")).asString(), QStringLiteral("DOC1"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRICAO_GRUPO")).asString(), QStringLiteral("DESPESAS"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("DESCRICAO_EMPENHO")).asString(), QStringLiteral("FORNECEDORES"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("QTDE_OBJCUSTO")).asInteger(), 1);
}

// ---- Branch 1: bank movements ----

TEST_P(CashStatementQuery, BankMovementsOfNoTitleChequeTransferOrCounterpart) {
    QueryFixture f;
    // listed holds the brief text of the expected row, or null when the movement must not appear.
    // A null tie means that no settlement names the movement.
    struct Case {
        int seq;
        int especie, historico;
        double valor;
        int empresa;
        QVariant contrapartida;
        const char* tie;  // the settlement that names the movement
        const char* listed;
    };
    // Apart from 1, 2 and 12, each movement has one reason to be left out. Movement 9 points at
    // movement 1 as its counterpart, and only 9 drops out. The case of company 2 has to stay last,
    // because the company filter below expects the list without its final entry.
    const Case cases[] = {
        {1, 1, 1, 15, 1, {}, nullptr, "B|1|1|10|D|15.00|100 - ADMINISTRACAO"},
        {2, 2, 1, 80, 1, {}, nullptr, "B|2|1|10|C|80.00|100 - ADMINISTRACAO"},
        {3, 2, 7, 50, 1, {}, "kavel_fin.recebimento_titulo", nullptr},
        {4, 1, 7, 50, 1, {}, "kavel_fin.pagamento_titulo", nullptr},
        {5, 2, 7, 50, 1, {}, "kavel_fin.movimento_cheque_pre", nullptr},
        {6, 1, 4, 50, 1, {}, nullptr, nullptr},   // transfer
        {7, 1, 5, 50, 1, {}, nullptr, nullptr},   // automatic transfer
        {8, 1, 6, 50, 1, {}, nullptr, nullptr},   // history that generates a counterpart
        {9, 2, 1, 50, 1, 1, nullptr, nullptr},    // a counterpart movement
        {10, 1, 1, 0, 1, {}, nullptr, nullptr},   // no amount
        {11, 1, 1, -5, 1, {}, nullptr, nullptr},  // negative amount
        {12, 1, 1, 30, 2, {}, nullptr, "B|12|1|10|D|30.00|100 - ADMINISTRACAO"},  // another company
    };
    QStringList expected;
    // The number doubles as the day, padded to two digits: movement 3 falls on 2024-01-03. Numbers
    // therefore have to stay between 1 and 31.
    for (const Case& k : cases) {
        // One day each, so the order is the movements' order.
        f.movimento(k.seq, QStringLiteral("2024-01-%1").arg(k.seq, 2, 10, QLatin1Char('0')), k.especie,
                    k.historico, k.valor, 10, 100, k.empresa, k.contrapartida);
        // The settlements name titles and cheques that do not exist, so only branch 1 could list them.
        if (k.tie && QString::fromLatin1(k.tie).endsWith(QLatin1String("cheque_pre")))
            f.insert(QString::fromLatin1(k.tie), {{"sequencial_cheque_pre", 999},
                                                  {"sequencial_movimento_bancario", k.seq},
                                                  {"valor_liquido", 50}});
        else if (k.tie)
            f.insert(QString::fromLatin1(k.tie), {{QString::fromLatin1(k.tie).contains(QLatin1String("receb"))
                                                       ? "sequencial_titulo_receber"
                                                       : "sequencial_titulo_pagar",
                                                   999},
                                                  {"data", QStringLiteral("2024-01-05")},
                                                  {"valor_bruto", 50},
                                                  {"sequencial_movimento_bancario", k.seq}});
        if (k.listed) expected << QString::fromLatin1(k.listed);
    }
    EXPECT_EQ(f.brief(), expected);

    // Restricting to company 1 removes movement 12 alone; the other two listed rows keep their
    // order.
    StatementFilter empresa1;
    empresa1.empresa = 1;
    expected.removeLast();
    EXPECT_EQ(f.brief(empresa1), expected);
}

// ---- Branches 2 to 6: payments, their surcharges and discounts ----

TEST_P(CashStatementQuery, PaymentSplitOverAllocationsEachRoundedOnItsOwn) {
    QueryFixture f;
    // A title of 100 allocated 60 % and 40 %, paid with 100.01 and surcharges and discounts of both kinds.
    tituloPago(f, 1, 100, QStringLiteral("2024-01-15 10:00:00"), 100.01, 10, 5, 2.5, 1, 1,
               QStringLiteral("2024-01-16"));
    // Each share is its part of the title's 100 applied to the amount paid: 100.01 times 0.60 is
    // 60.006 and becomes 60.01, and times 0.40 is 40.004 and becomes 40.00. The surcharge of 10
    // splits into 6.00 and 4.00 the same way.
    rateio(f, 1, 10, 100, 60);
    rateio(f, 1, 10, 200, 40);
    // Halves of a cent round up, each share on its own: 0.05 split in two gives 0.03 twice.
    tituloPago(f, 3, 10, QStringLiteral("2024-01-15"), 10, 0.05, 0, 0, 0, 1, QStringLiteral("2024-01-16"));
    // Both allocations are half of the title's 10, so the payment splits into 5.00 and 5.00. The
    // rounded surcharge shares add up to 0.06, one cent above the 0.05 entered, and the test
    // expects exactly that.
    rateio(f, 3, 10, 100, 5);
    rateio(f, 3, 10, 200, 5);
    // Fourteen rows: ten for title 1 and four for title 3. The surcharge and discounts of title 3
    // that are zero give no row at all.
    const QStringList expected = {
        "P|3|1|10|D|5.00|100 - ADMINISTRACAO", "P|3|1|10|D|5.00|200 - PRODUCAO",
        "P|3|1|11|D|0.03|100 - ADMINISTRACAO",
        "P|3|1|11|D|0.03|200 - PRODUCAO",  // pagamentos: the title's allocations, debits
        "P|1|1|10|D|60.01|100 - ADMINISTRACAO", "P|1|1|10|D|40.00|200 - PRODUCAO",
        // surcharges: debits under the surcharge account 11
        "P|1|1|11|D|6.00|100 - ADMINISTRACAO", "P|1|1|11|D|4.00|200 - PRODUCAO",
        "P|1|1|11|D|3.00|100 - ADMINISTRACAO", "P|1|1|11|D|2.00|200 - PRODUCAO",
        // discounts obtained: credits under the discount account 12
        "P|1|2|12|C|1.50|100 - ADMINISTRACAO", "P|1|2|12|C|1.00|200 - PRODUCAO",
        "P|1|2|12|C|0.60|100 - ADMINISTRACAO", "P|1|2|12|C|0.40|200 - PRODUCAO"};
    const std::vector<StatementRow> rows = f.run();
    QStringList got;
    for (const StatementRow& r : rows) {
        got << r.brief();
        // Selected by the payment's date, printed with the title's settlement date.
        EXPECT_EQ(r.data, QDateTime(QDate(2024, 1, 16), QTime(0, 0)));
        EXPECT_EQ(r.documento, QStringLiteral("NF-%1").arg(r.chave));
        EXPECT_EQ(r.descricao, QStringLiteral("Fornecedor Um"));
        // Every account listed here has rows under both 100 and 200, hence two distinct cost
        // objects on each row.
        EXPECT_EQ(r.qtdeObjCusto, 2);
    }
    // Sorted on both sides, so this case checks which rows exist and how often, not their order.
    EXPECT_EQ(sorted(got), sorted(expected));
}

// The payment row comes from the allocations, so a title with none loses its 50, while the
// surcharge of 7 and the discount of 3 are still listed under "0 - NENHUM". A missing cost object
// does not count as one, which gives a count of zero.
TEST_P(CashStatementQuery, PaymentOfTitleWithoutAllocationsDropsAndItsSurchargesStayWithoutCostObject) {
    QueryFixture f;
    // Supplier 9 does not exist: the title is listed all the same, without a name.
    tituloPago(f, 2, 50, QStringLiteral("2024-01-15"), 50, 7, 0, 3, 0);
    // There is no WHERE clause because the fixture holds a single title to pay; a second one would
    // change as well.
    f.exec(QStringLiteral("UPDATE kavel_fin.titulo_pagar SET codigo_fornecedor = 9"));
    const std::vector<StatementRow> rows = f.run();
    QStringList got;
    for (const StatementRow& r : rows) {
        got << r.brief();
        EXPECT_EQ(r.descricao, QString());
        EXPECT_EQ(r.qtdeObjCusto, 0);
    }
    // Compared unsorted: the surcharge in group 1 comes before the discount in group 2.
    EXPECT_EQ(got, QStringList({"P|2|1|11|D|7.00|0 - NENHUM", "P|2|2|12|C|3.00|0 - NENHUM"}));
}

// ---- Branches 7 to 11: receipts, their surcharges and discounts ----

TEST_P(CashStatementQuery, ReceiptsAreCreditsTheirDiscountsDebits) {
    QueryFixture f;
    // The surcharges of 20 and 5 become credits under account 21, and the discounts of 8 and 2
    // become debits under 22, mirroring the payments, where surcharges are debits.
    tituloRecebido(f, 1, 200, QStringLiteral("2024-01-20"), 500, 20, 5, 8, 2);
    // No cost object and an unknown customer still leave the receipt in the statement, unlike a
    // payment without allocations. Its zero surcharges and discounts add no rows.
    tituloRecebido(f, 2, QVariant(), QStringLiteral("2024-01-21"), 100, 0, 0, 0, 0, 1, /*cliente*/ 9);
    const QStringList expected = {"R|1|2|20|C|500.00|200 - PRODUCAO", "R|1|2|21|C|20.00|200 - PRODUCAO",
                                  "R|1|2|21|C|5.00|200 - PRODUCAO",   "R|1|1|22|D|8.00|200 - PRODUCAO",
                                  "R|1|1|22|D|2.00|200 - PRODUCAO",   "R|2|2|20|C|100.00|0 - NENHUM"};
    QStringList got;
    for (const StatementRow& r : f.run()) {
        got << r.brief();
        EXPECT_EQ(r.descricao, r.chave == 1 ? QStringLiteral("Cliente Um") : QString());
        EXPECT_EQ(r.documento, QStringLiteral("DUP-%1").arg(r.chave));
    }
    EXPECT_EQ(sorted(got), sorted(expected));
}

// ---- Branch 12: cheque settlements ----

TEST_P(CashStatementQuery, ChequesSelectedByTheBankMovementAndPrintedWithTheirSettlementDate) {
    QueryFixture f;
    // The bank movement's kind decides the side: kind 2 makes the cheque a credit, and kind 1, a
    // returned cheque, a debit.
    chequeLiquidado(f, 1, 50, QStringLiteral("2024-01-25"), 2, QStringLiteral("2024-01-25"), 980);
    chequeLiquidado(f, 2, 51, QStringLiteral("2024-01-26"), 1, QStringLiteral("2024-01-26"), 70);  // returned
    chequeLiquidado(f, 3, 52, QStringLiteral("2024-02-01"), 2, QStringLiteral("2024-01-30"),
                    40);  // moved later
    // The movement on 31 January places this cheque in the period, and the row then shows 3
    // February. Cheque 3 is the reverse: settled on 30 January but moved on 1 February, so it is
    // left out.
    chequeLiquidado(f, 4, 53, QStringLiteral("2024-01-31"), 2, QStringLiteral("2024-02-03"),
                    60);  // settled later
    const std::vector<StatementRow> rows = f.run();
    QStringList got;
    for (const StatementRow& r : rows)
        got << r.brief() + QLatin1Char('|') + r.documento + QLatin1Char('|') +
                   r.data.date().toString(Qt::ISODate) + QLatin1Char('|') + r.descricao;
    // Movements 50 to 53 must not come up as bank rows of their own, which the comparison of the
    // whole list also proves.
    EXPECT_EQ(got, QStringList({"L|1|2|20|C|980.00|100 - ADMINISTRACAO|123451|2024-01-25|Cliente Um",
                                "L|2|2|20|D|70.00|100 - ADMINISTRACAO|123452|2024-01-26|Cliente Um",
                                "L|4|2|20|C|60.00|100 - ADMINISTRACAO|123454|2024-02-03|Cliente Um"}));
}

// ---- The outer query ----

TEST_P(CashStatementQuery, DistinctCostObjectsPerGroupAndAccountAmongTheListedRows) {
    QueryFixture f;
    int seq = 0;
    // Account 10 gets object 100 twice and one row without an object, so its count is 1: repeats
    // and NULL add nothing.
    for (const QVariant& objeto : {QVariant(100), QVariant(100), QVariant()})
        f.movimento(++seq, QStringLiteral("2024-01-05"), 1, 1, 10, 10, objeto);
    // Account 20 has 100 once and 200 twice, which makes 2 on each of its rows.
    for (const QVariant& objeto : {QVariant(100), QVariant(200), QVariant(200)})
        f.movimento(++seq, QStringLiteral("2024-01-05"), 2, 1, 10, 20, objeto);
    // An account whose only row has no cost object has a count of 0.
    f.movimento(++seq, QStringLiteral("2024-01-05"), 1, 1, 10, 40, QVariant());

    // Writes account, cost object code and count. The code is the part before the first space, so
    // "100 - ADMINISTRACAO" gives 100.
    auto counts = [&](const StatementFilter& filter) {
        QStringList out;
        for (const StatementRow& r : f.run(filter))
            out << QStringLiteral("%1:%2:%3")
                       .arg(r.empenho)
                       .arg(r.objetoCusto.section(' ', 0, 0))
                       .arg(r.qtdeObjCusto);
        return out;
    };
    EXPECT_EQ(counts({}),
              QStringList({"10:100:1", "10:100:1", "10:0:1", "20:100:2", "20:200:2", "20:200:2", "40:0:0"}));
    // The count is over the rows the filter keeps.
    listaObjetos({100});
    StatementFilter so100;
    // The 1 only makes the query read the list filled above; it is not the code of a cost object.
    // With 200 filtered out, the count of account 20 falls from 2 to 1.
    so100.codigoObjetoCusto = 1;
    EXPECT_EQ(counts(so100), QStringList({"10:100:1", "10:100:1", "20:100:1"}));
}

// A missing group is matched as code 0. Account 30 therefore stays out until a group with that
// code exists, and the movement of account 10 shows that nothing else is affected.
TEST_P(CashStatementQuery, AccountWithoutGroupOnlyUnderAGroupCodedZero) {
    QueryFixture f;
    f.movimento(1, QStringLiteral("2024-01-05"), 1, 1, 10, 30);
    f.movimento(2, QStringLiteral("2024-01-06"), 1, 1, 12, 10);
    EXPECT_EQ(f.brief(), QStringList({"B|2|1|10|D|12.00|0 - NENHUM"}));

    // Adding the group is the only change between the two runs, so it alone explains the extra
    // row, which sorts first because 0 precedes 1.
    f.exec(QStringLiteral("INSERT INTO kavel_ger.grupo_empenho VALUES (0, 'GRUPO ZERO')"));
    const std::vector<StatementRow> rows = f.run();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].brief(), QStringLiteral("B|1|0|30|D|10.00|0 - NENHUM"));
    EXPECT_EQ(rows[0].descricaoGrupo, QStringLiteral("GRUPO ZERO"));
    // With group 0 in place, asking for group 1 has to leave account 30 out again.
    StatementFilter grupo1;
    grupo1.grupo = 1;
    EXPECT_EQ(f.brief(grupo1), QStringList({"B|2|1|10|D|12.00|0 - NENHUM"}));
}

TEST_P(CashStatementQuery, CompanyZeroListsEveryCompanyInEveryBranch) {
    QueryFixture f;
    for (int empresa : {1, 2}) {
        // Keeps the numbers of the two companies apart: 11 to 15 for the first and 21 to 25 for
        // the second.
        const int base = empresa * 10;
        f.movimento(base + 1, QStringLiteral("2024-01-05"), 1, 1, 10, 10, QVariant(), empresa);
        // The surcharge of 1 adds a second P row, as the discount of 1 does for the receipt, so
        // more than the main branches are tested for the company.
        tituloPago(f, base + 2, 100, QStringLiteral("2024-01-06"), 100, 1, 0, 0, 0, empresa);
        rateio(f, base + 2, 10, QVariant(), 100);
        tituloRecebido(f, base + 3, QVariant(), QStringLiteral("2024-01-07"), 100, 0, 0, 1, 0, empresa);
        chequeLiquidado(f, base + 4, base + 5, QStringLiteral("2024-01-08"), 2, QStringLiteral("2024-01-08"),
                        50, empresa);
    }
    // Reduces each row to its kind and company and sorts, since the rows of the different branches
    // come mixed by account.
    auto kinds = [&](double empresa) {
        StatementFilter filter;
        filter.empresa = empresa;
        QStringList out;
        for (const StatementRow& r : f.run(filter)) out << QStringLiteral("%1%2").arg(r.teste).arg(r.empresa);
        out.sort();
        return out;
    };
    const QStringList one = {"B1", "L1", "P1", "P1", "R1", "R1"};
    const QStringList two = {"B2", "L2", "P2", "P2", "R2", "R2"};
    EXPECT_EQ(kinds(1), one);
    EXPECT_EQ(kinds(2), two);
    EXPECT_EQ(kinds(0), sorted(one + two));
    // A company with no data gives an empty statement: only zero lifts the filter.
    EXPECT_TRUE(kinds(3).isEmpty());
}

// Stored dates may carry a time of day; the bounds are dates: a movement on the last day after
// midnight is out, as Oracle compares dates.
TEST_P(CashStatementQuery, PeriodIsInclusiveInEveryBranch) {
    QueryFixture f;
    const QString dates[] = {"2023-12-31 23:59:59", "2024-01-01",          "2024-01-01 08:00:00",
                             "2024-01-31",          "2024-01-31 00:00:00", "2024-01-31 10:00:00",
                             "2024-02-01"};
    // Both tables run parallel to dates. The sixth date, 10:00 on 31 January, is out because the
    // upper bound is midnight, while 08:00 on the first day lies after the lower bound and is in.
    const bool inJanuary[] = {false, true, true, true, true, false, false};
    const bool onLastDay[] = {false, false, false, true, true, false, false};
    int seq = 0;
    for (const QString& d : dates) {
        ++seq;
        f.movimento(seq, d, 1, 1, 10, 10);
        tituloPago(f, seq, 10, d, 10);
        rateio(f, seq, 10, QVariant(), 10);
        tituloRecebido(f, seq, QVariant(), d, 10);
        // The settlement date is the same for all seven, so only the movement's date can decide.
        // Movement numbers start at 101 to avoid the bank movements 1 to 7.
        chequeLiquidado(f, seq, 100 + seq, d, 2, QStringLiteral("2024-01-15"), 10);
    }
    // Gathers the numbers found per branch letter, so each branch is compared separately with the
    // same expected set.
    auto listed = [&](const StatementFilter& filter) {
        std::map<QString, std::set<qint64>> out;
        for (const StatementRow& r : f.run(filter)) out[r.teste].insert(r.chave);
        return out;
    };
    for (const bool lastDayOnly : {false, true}) {
        StatementFilter filter;
        // Start and end become the same midnight, which leaves only the fourth and fifth dates.
        if (lastDayOnly) filter.inicio = filter.fim;
        std::set<qint64> expected;
        for (int i = 0; i < 7; ++i)
            if (lastDayOnly ? onLastDay[i] : inJanuary[i]) expected.insert(i + 1);
        const auto got = listed(filter);
        for (const char* kind : {"B", "P", "R", "L"}) {
            // A branch that listed nothing has no entry in the map and counts as an empty set.
            const auto it = got.find(QString::fromLatin1(kind));
            EXPECT_EQ(it == got.end() ? std::set<qint64>() : it->second, expected)
                << kind << (lastDayOnly ? " on the last day" : " in January");
        }
    }
}

// The movements differ only in their account, one for each class, so the accounts that come back
// show which classes were admitted.
TEST_P(CashStatementQuery, AccountClassesAdmitTheirAccountsAndNullAdmitsNothing) {
    QueryFixture f;
    int seq = 0;
    for (int empenho : {10, 20, 60, 40, 50})
        f.movimento(++seq, QStringLiteral("2024-01-05"), 1, 1, 10, empenho);
    struct Case {
        const char* checked;  // letters of the checked classes
        QList<qint64> accounts;
    };
    // With no class checked nothing is listed, since NULL matches no account. The last case shows
    // the sorting by group: 10 and 60 in group 1, then 20 in group 2, then 40 and 50 in group 3.
    const Case cases[] = {{"", {}},    {"D", {10}}, {"R", {20}},      {"C", {60}},
                          {"A", {40}}, {"P", {50}}, {"DR", {10, 20}}, {"DRCAP", {10, 60, 20, 40, 50}}};
    for (const Case& k : cases) {
        const QString on = QString::fromLatin1(k.checked);
        // The letter is both the test and the value passed on; an unchecked class yields a null
        // QVariant.
        auto letter = [&](const char* l) {
            return on.contains(QLatin1String(l)) ? QVariant(QString::fromLatin1(l)) : QVariant();
        };
        StatementFilter filter;
        filter.despesa = letter("D");
        filter.receita = letter("R");
        filter.tipoCusto = letter("C");
        filter.ativo = letter("A");
        filter.passivo = letter("P");
        QList<qint64> got;
        for (const StatementRow& r : f.run(filter)) got << r.empenho;
        EXPECT_EQ(got, k.accounts) << "classes '" << k.checked << "'";
    }
}

TEST_P(CashStatementQuery, GroupAndAccountFilters) {
    QueryFixture f;
    int seq = 0;
    for (int empenho : {10, 11, 20}) f.movimento(++seq, QStringLiteral("2024-01-05"), 1, 1, 10, empenho);
    struct Case {
        double grupo, empenho;
        QList<qint64> accounts;
    };
    // Zero leaves a filter open and both filters apply together: group 1 with account 20 gives
    // nothing, because 20 belongs to group 2. An unknown group, 9, gives an empty result and not
    // an error.
    for (const Case& k : {Case{0, 0, {10, 11, 20}}, Case{1, 0, {10, 11}}, Case{2, 0, {20}}, Case{0, 11, {11}},
                          Case{1, 20, {}}, Case{9, 0, {}}}) {
        StatementFilter filter;
        filter.grupo = k.grupo;
        filter.empenho = k.empenho;
        QList<qint64> got;
        for (const StatementRow& r : f.run(filter)) got << r.empenho;
        EXPECT_EQ(got, k.accounts) << "group " << k.grupo << " account " << k.empenho;
    }
}

// Six movements give at most five rows. One without a cost object is listed as 0, but one whose
// code matches no cost object never appears, even when the list names that code.
TEST_P(CashStatementQuery, CostObjectListWithAndWithoutDescendants) {
    QueryFixture f;
    int seq = 0;
    // 555 is a code that no cost object has.
    for (const QVariant& objeto :
         {QVariant(100), QVariant(110), QVariant(111), QVariant(200), QVariant(), QVariant(555)})
        f.movimento(++seq, QStringLiteral("2024-01-05"), 1, 1, 10, 10, objeto);
    struct Case {
        std::vector<int> list;
        double codigo;  // CODIGO_OBJETO_CUSTO
        const char* filhos;
        QStringList objects;
    };
    // Including descendants only goes down: 110 brings 111 but not its parent 100. The list {200,
    // 100} comes back as 100, 200 because the statement's order applies. An empty list with the
    // filter on selects nothing.
    const Case cases[] = {
        {{}, 0, "N", {"100", "110", "111", "200", "0"}},
        {{100}, 0, "N", {"100", "110", "111", "200", "0"}},  // a list left from an earlier run is not read
        {{100}, 1, "N", {"100"}},
        {{100}, 1, "S", {"100", "110", "111"}},
        {{110}, 1, "S", {"110", "111"}},
        {{200, 100}, 1, "N", {"100", "200"}},
        {{999}, 1, "N", {}},
        {{999}, 1, "S", {}},
        {{555}, 1, "N", {}},
        {{}, 1, "N", {}},
    };
    for (const Case& k : cases) {
        // The fixture is shared by all cases, so the list is set again before each run and must
        // hold only this case's codes.
        listaObjetos(k.list);
        StatementFilter filter;
        filter.codigoObjetoCusto = k.codigo;
        filter.incluirFilhos = QString::fromLatin1(k.filhos);
        QStringList got;
        for (const StatementRow& r : f.run(filter)) got << r.objetoCusto.section(' ', 0, 0);
        QStringList list;
        for (int c : k.list) list << QString::number(c);
        EXPECT_EQ(got, k.objects) << "list {" << list.join(',').toStdString() << "} " << k.codigo << " "
                                  << k.filhos;
    }
}

// The same three movements are read four times while only the list under key 2 changes.
TEST_P(CashStatementQuery, AccountsToDisregardUntilTheNextRunEmptiesTheList) {
    QueryFixture f;
    int seq = 0;
    for (int empenho : {10, 11, 20}) f.movimento(++seq, QStringLiteral("2024-01-05"), 1, 1, 10, empenho);
    auto accounts = [&] {
        QList<qint64> out;
        for (const StatementRow& r : f.run()) out << r.empenho;
        return out;
    };
    // Typed accounts reach the list as numbers, whatever the decimal separator.
    const QChar saved = core::formatSettings().decimalSeparator;
    // This setting is global, so it has to be put back before the test ends. The checks in between
    // use EXPECT, which lets a failure still reach the line that restores it.
    core::formatSettings().decimalSeparator = QLatin1Char(',');
    // Emptied before the first insert, so that 10 is the only account left out in the first check.
    DeleteClausulaIn(2);
    InsertClausulaIn(2, core::Variant::dbl(10));
    EXPECT_EQ(accounts(), QList<qint64>({11, 20}));
    // Inserting adds to the list: 10 is still disregarded, and only 11 remains.
    InsertClausulaIn(2, core::Variant::dbl(20));
    EXPECT_EQ(accounts(), QList<qint64>({11}));
    core::formatSettings().decimalSeparator = saved;
    // The next run with an empty list deletes the key all the same.
    DeleteClausulaIn(1);
    DeleteClausulaIn(2);
    EXPECT_EQ(accounts(), QList<qint64>({10, 11, 20}));
}

// Dates mostly run against the expected order, so sorting by date first would fail: movement 1 is
// the latest and comes last because it is the only one in group 2.
TEST_P(CashStatementQuery, OrderedByGroupAccountCostObjectClassificationCodeDateAndDocument) {
    QueryFixture f;
    // 300 comes first by its classification although its code is the highest.
    f.exec(QStringLiteral("INSERT INTO kavel_ger.objeto_custo VALUES (300, 'DIRETORIA', NULL, '0.9', 1)"));
    struct Mov {
        int seq;
        const char* data;
        int empenho;
        QVariant objeto;
    };
    const Mov movs[] = {
        {1, "2024-01-09", 20, 100}, {2, "2024-01-08", 11, 100}, {3, "2024-01-07", 10, QVariant()},
        {4, "2024-01-06", 10, 200}, {5, "2024-01-05", 10, 110}, {6, "2024-01-04", 10, 100},
        {7, "2024-01-03", 10, 300}, {8, "2024-01-03", 10, 100}, {9, "2024-01-02", 10, QVariant()}};
    for (const Mov& m : movs) f.movimento(m.seq, QString::fromLatin1(m.data), 1, 1, 10, m.empenho, m.objeto);
    // Same date and cost object: the document decides ("DOC10" before "DOC8" as text).
    f.movimento(10, QStringLiteral("2024-01-03"), 1, 1, 10, 10, 100);
    QList<qint64> got;
    for (const StatementRow& r : f.run()) got << r.chave;
    // Account 10 comes first: 7 under classification 0.9, then 10, 8 and 6 under 1, 5 under 1.1
    // and 4 under 2. Rows without a cost object follow, 9 before 3 by date. Account 11 and then
    // group 2 close the list.
    EXPECT_EQ(got, QList<qint64>({7, 10, 8, 6, 5, 4, 9, 3, 2, 1}));
}
