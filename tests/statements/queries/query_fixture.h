#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "statements/statement_summary_query.h"
#include "support/host_db.h"
#include "support/qt_print.h"

namespace db {
class Database;
class Query;
}  // namespace db

// One statement row as the report reads it.
struct StatementRow {
    QString teste;
    qint64 chave = 0;
    qint64 grupo = 0;
    bool semGrupo = false;  // CODIGO_GRUPO_EMPENHO is Null
    QString descricaoGrupo;
    qint64 empenho = 0;
    QString descricaoEmpenho;
    qint64 empresa = 0;
    QString documento;
    QString descricao;
    QDateTime data;  // invalid when Null
    QString tipo;
    double debito = 0, credito = 0, valor = 0;
    QString objetoCusto;
    qint64 qtdeObjCusto = 0;

    // teste|chave|grupo|empenho|tipo|valor|objeto_custo: what most cases compare.
    QString brief() const;
};

// The filter as the statement window binds it: company 0 and group or account 0 admit all; a class
// is admitted by its letter, refused by Null.
struct StatementFilter {
    double empresa = 0;
    QDate inicio{2024, 1, 1};
    QDate fim{2024, 1, 31};
    double grupo = 0;
    double empenho = 0;
    QVariant despesa = QStringLiteral("D"), receita = QStringLiteral("R"), tipoCusto = QStringLiteral("C"),
             ativo = QStringLiteral("A"), passivo = QStringLiteral("P");
    double codigoObjetoCusto = 0;  // 1 when work-table key 1 holds the listed cost objects
    QString incluirFilhos = QStringLiteral("N");
};

using Columns = std::initializer_list<std::pair<const char*, QVariant>>;

// Gives a query the text of a statement of statement rows for its engine, with the field types.
using QuerySetup = void (*)(db::Query&);

// A host database made for one test on the running test's engine: the reference rows every case shares
// (companies, groups, accounts of the five classes, a cost-object tree, a supplier, a customer, kinds of bank
// movement and bank histories), and the component "Data_Base" attached to it. Each case adds its movements.
//
// Accounts: 10 FORNECEDORES (group 1, D), 11 JUROS PAGOS (1, D, accounting 911), 12 DESCONTOS OBTIDOS
// (2, R, 912), 20 VENDAS (2, R), 21 JUROS RECEBIDOS (2, R, 921), 22 DESCONTOS CONCEDIDOS (1, D, 922),
// 30 SEM GRUPO (no group, D), 40 APLICACOES (3, A), 50 EMPRESTIMOS (3, P), 60 MATERIA-PRIMA (1, C).
// Accounting accounts (whose `conta` is the ledger account): 911 -> 11, 912 -> 12, 921 -> 21, 922 -> 22.
// Cost objects: 100 ADMINISTRACAO ("1") > 110 ADM SETOR ("1.1") > 111 ADM UNIDADE ("1.1.1");
// 200 PRODUCAO ("2"). Bank histories: 1 plain, 4 transfer, 5 automatic transfer, 6 with
// counterpart, 7 settlements. Kinds of bank movement: 1 debit, 2 credit.
class QueryFixture {
  public:
    QueryFixture();
    ~QueryFixture();
    QueryFixture(const QueryFixture&) = delete;
    QueryFixture& operator=(const QueryFixture&) = delete;

    QString folder() const;
    QString connectionName() const { return host_->connectionName(); }
    // Another session on the same database: another user.
    QSqlDatabase openAnother(const QString& connectionName) const {
        return host_->openAnother(connectionName);
    }
    // The command line's options that reach the database.
    QStringList cliDatabaseArgs() const { return host_->cliDatabaseArgs(); }
    // Attaches "Data_Base" to another open connection on the folder: another user's session.
    void attach(const QString& connectionName) const;

    void insert(const QString& table, Columns columns) const;
    void exec(const QString& sql) const;

    // A bank movement; a payment, receipt or cheque settlement names it.
    void movimento(int seq, const QString& data, int especie, int historico, double valor, QVariant empenho,
                   QVariant objeto = {}, int empresa = 1, QVariant contrapartida = {}) const;

    // Binds the filter's parameters as the statement window does.
    static void bind(db::Query& query, const StatementFilter& filter);

    // Opens the statement query (the cash statement's unless another is given) as the report does,
    // forward only, and reads every row. Checks on each row what holds for all: a positive amount,
    // debit and credit columns matching the kind.
    std::vector<StatementRow> run(const StatementFilter& filter = {}, QuerySetup setup = nullptr) const;
    QStringList brief(const StatementFilter& filter = {}, QuerySetup setup = nullptr) const;

  private:
    std::unique_ptr<TempHostDb> host_;
    std::unique_ptr<db::Database> database_;
};

// What QueryFixture::run does on the database attached as "Data_Base", whichever it is.
std::vector<StatementRow> readStatement(const StatementFilter& filter, QuerySetup setup = nullptr);

// Movements the cases share. A payable title of supplier 1 emitted 2023-12-01 with its payment (the
// surcharge accounts are accounting accounts 911 and 912); allocations are added separately.
void tituloPago(const QueryFixture& f, int seq, double valor, const QString& dataPagamento, double bruto,
                double acrescimo1 = 0, double acrescimo2 = 0, double desconto1 = 0, double desconto2 = 0,
                int empresa = 1, const QString& baixa = QString());
// A cost-allocation row of a payable title.
void rateio(const QueryFixture& f, int titulo, int empenho, QVariant objeto, double valor);
// A receivable title of account 20 emitted 2023-12-01 with its receipt (accounting accounts 921, 922).
void tituloRecebido(const QueryFixture& f, int seq, QVariant objeto, const QString& dataRecebimento,
                    double bruto, double acrescimo1 = 0, double acrescimo2 = 0, double desconto1 = 0,
                    double desconto2 = 0, int empresa = 1, int cliente = 1);
// A cheque of account 20 and cost object 100 dated 2023-12-20, settled by bank movement `movimento`.
void chequeLiquidado(const QueryFixture& f, int seq, int movimento, const QString& dataMovimento, int especie,
                     const QString& baixa, double liquido, int empresa = 1);
// Work-table key 1: the listed cost objects.
void listaObjetos(const std::vector<int>& codigos);

// One row of a statement's sums, its amounts in cents; key: the levels' values as texts.
struct SumRow {
    QStringList key;
    qint64 debito = 0, credito = 0, valor = 0;
    qint64 qtde = 0;
    bool operator==(const SumRow&) const = default;
};
void PrintTo(const SumRow& r, std::ostream* os);

// The statement's rows summed here, in the order the database's sums promise: each level's values
// where the statement first lists them within the levels above, the months by date.
std::vector<SumRow> summedHere(const std::vector<StatementRow>& rows,
                               const std::vector<SummaryLevel>& levels);
// The sums as the database gives them. Each amount must be the decimal of its cents exactly (the
// double nearest to it), as a column of decimals reads: a sum of binary doubles is not.
std::vector<SumRow> summedByTheDatabase(const StatementSummaryQuery& summary, const StatementFilter& filter);

// The list in order: rows compared whatever order the engine read them in.
QStringList sorted(QStringList list);

// A file's bytes; empty when it cannot be read.
QByteArray fileContents(const QString& path);
