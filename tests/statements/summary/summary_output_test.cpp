// The summary as the command line writes it, on a generated database: its cells are, group by group
// and month by month, the sums of the detailed statement's rows (its CSV) on SQLite and PostgreSQL;
// the spreadsheet's chart reads those cells; the PDF's text has the months and the totals.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <map>

#include "support/build_paths.h"
#include "support/host_db.h"
#include "support/pdf_reader.h"
#include "support/postgres_server.h"
#include "support/xlsx_reader.h"

namespace {

struct Outcome {
    int status;
    QString err;
};

Outcome runProgram(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(600000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardError())};
}

// An amount as written (a CSV's shortest decimal, a cell's number) in ten-thousandths, exactly.
qint64 units(const QString& text) {
    if (text.isEmpty()) return 0;
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString t = negative ? text.mid(1) : text;
    if (t.contains(QLatin1Char('e')) || t.contains(QLatin1Char('E')))
        return std::llround(text.toDouble() * 10000);
    const QStringList parts = t.split(QLatin1Char('.'));
    qint64 v = parts[0].toLongLong() * 10000;
    if (parts.size() > 1) v += parts[1].left(4).leftJustified(4, QLatin1Char('0')).toLongLong();
    return negative ? -v : v;
}

// A cell's number as the workbook writes it (up to 17 significant digits), to the ten-thousandth.
qint64 cellUnits(const QString& text) {
    return text.isEmpty() ? 0 : std::llround(text.toDouble() * 10000);
}

QStringList csvCells(const QString& line) {
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                cell += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            cells << cell;
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells << cell;
    return cells;
}

struct Sums {
    qint64 debit = 0, credit = 0;
};
// By line (the group's code, and the account's when summed by account) and month ("2024-01").
struct Expected {
    std::map<QString, std::map<QString, Sums>> lines;
    std::map<QString, QString> titles;  // by line: "code - description" as the summary names it
    std::map<QString, Sums> months;     // the grand total by month
    Sums total;
};

QString titleOf(const QString& code, const QString& description) {
    if (code.isEmpty()) return description;
    return description.isEmpty() ? code : code + QStringLiteral(" - ") + description;
}

Expected sumsOfCsv(const QString& file, bool byAccount) {
    Expected e;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return e;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList header = csvCells(lines.value(0));
    const int group = header.indexOf(QStringLiteral("CODIGO_GRUPO_EMPENHO"));
    const int groupTitle = header.indexOf(QStringLiteral("DESCRICAO_GRUPO"));
    const int account = header.indexOf(QStringLiteral("CODIGO_EMPENHO"));
    const int accountTitle = header.indexOf(QStringLiteral("DESCRICAO_EMPENHO"));
    const int date = header.indexOf(QStringLiteral("DATA"));
    const int debit = header.indexOf(QStringLiteral("VALOR_DEBITO"));
    const int credit = header.indexOf(QStringLiteral("VALOR_CREDITO"));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList c = csvCells(lines[i]);
        const QString month = c[date].left(7);
        const Sums row{units(c[debit]), units(c[credit])};
        QStringList keys = {QStringLiteral("G") + c[group]};
        e.titles[keys[0]] = titleOf(c[group], c[groupTitle]);
        if (byAccount) {
            keys << QStringLiteral("G%1/A%2").arg(c[group], c[account]);
            e.titles[keys[1]] = QStringLiteral("   ") + titleOf(c[account], c[accountTitle]);
        }
        for (const QString& k : keys) {
            e.lines[k][month].debit += row.debit;
            e.lines[k][month].credit += row.credit;
        }
        e.months[month].debit += row.debit;
        e.months[month].credit += row.credit;
        e.total.debit += row.debit;
        e.total.credit += row.credit;
    }
    return e;
}

const char* const kMonths[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                               "jul", "ago", "set", "out", "nov", "dez"};

// "jan/2024" as "2024-01".
QString monthKey(const QString& label) {
    for (int i = 0; i < 12; ++i)
        if (label.startsWith(QString::fromLatin1(kMonths[i]) + QLatin1Char('/')))
            return label.mid(4) + QStringLiteral("-%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    return {};
}

constexpr const char* kMovements = "3000";
constexpr const char* kSeed = "7";

class SummaryOutput : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir = new QTemporaryDir();
        const Outcome demo =
            runProgram(build_paths::demo(), {QStringLiteral("--out"), dir->filePath(QStringLiteral("db")),
                                             QStringLiteral("--movements"), QString::fromLatin1(kMovements),
                                             QStringLiteral("--seed"), QString::fromLatin1(kSeed)});
        ASSERT_EQ(demo.status, 0) << demo.err.toStdString();
    }
    static void TearDownTestSuite() { delete dir; }

    static QStringList sqlite() { return {QStringLiteral("--db"), dir->filePath(QStringLiteral("db"))}; }
    // The whole year of every company and class.
    static QStringList args(const char* statement, const QStringList& database, bool byAccount) {
        return QStringList{QString::fromLatin1(statement)} + database +
               QStringList{QStringLiteral("--from"),
                           QStringLiteral("01/01/2024"),
                           QStringLiteral("--to"),
                           QStringLiteral("31/12/2024"),
                           QStringLiteral("--company"),
                           QStringLiteral("0"),
                           QStringLiteral("--classes"),
                           QStringLiteral("R,D,C,A,P"),
                           QStringLiteral("--detail-account"),
                           byAccount ? QStringLiteral("yes") : QStringLiteral("no"),
                           QStringLiteral("--force")};
    }

    // The summary worksheet of the statement against the sums of its CSV, every cell.
    void compare(const char* statement, const QStringList& database, bool byAccount, const QString& tag) {
        SCOPED_TRACE(std::string(statement) + (byAccount ? " by account " : " by group ") +
                     tag.toStdString());
        const QString csv = out.filePath(tag + QStringLiteral(".csv"));
        const QString xlsx = out.filePath(tag + QStringLiteral(".xlsx"));
        Outcome r = runProgram(build_paths::cli(), args(statement, database, byAccount) +
                                                       QStringList{QStringLiteral("--csv"), csv});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        r = runProgram(build_paths::cli(),
                       args(statement, database, byAccount) +
                           QStringList{QStringLiteral("--summary"), QStringLiteral("--report-xlsx"), xlsx});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const Expected e = sumsOfCsv(csv, byAccount);
        ASSERT_GT(e.total.debit + e.total.credit, 0);

        const XlsxSheet sheet = readXlsxSheet(xlsx, 1);
        const XlsxRow* heading = sheet.find(0, QStringLiteral("Grupo / Conta Contábil"));
        ASSERT_TRUE(heading);
        std::map<int, QString> columns;  // first column of a month's block -> month
        int totalColumn = -1;
        for (auto it = heading->cells.begin(); it != heading->cells.end(); ++it) {
            if (it.key() == 0 || it.value().isEmpty()) continue;
            if (it.value() == QStringLiteral("Total do Período"))
                totalColumn = it.key();
            else
                columns[it.key()] = monthKey(it.value());
        }
        ASSERT_GE(totalColumn, 1);
        ASSERT_EQ(columns.size(), e.months.size());
        for (const auto& [column, month] : columns) EXPECT_TRUE(e.months.count(month)) << month.toStdString();

        std::map<QString, QString> byTitle;  // line title -> line key
        for (const auto& [key, title] : e.titles) byTitle[title] = key;
        int lines = 0;
        bool total = false;
        for (const XlsxRow& row : sheet.rows) {
            if (row.number <= heading->number + 1) continue;
            const QString name = row.cell(0);
            if (name.isEmpty()) break;
            total = name == QStringLiteral("Total Geral");
            const std::map<QString, Sums>* sums = nullptr;
            std::map<QString, Sums> one;
            if (total) {
                sums = &e.months;
            } else {
                ASSERT_TRUE(byTitle.count(name)) << "a line the statement has not: " << name.toStdString();
                sums = &e.lines.at(byTitle[name]);
                ++lines;
            }
            Sums whole;
            for (const auto& [column, month] : columns) {
                const Sums s = sums->count(month) ? sums->at(month) : Sums{};
                EXPECT_EQ(cellUnits(row.cell(column)), s.debit)
                    << name.toStdString() << " " << month.toStdString();
                EXPECT_EQ(cellUnits(row.cell(column + 1)), s.credit)
                    << name.toStdString() << " " << month.toStdString();
                EXPECT_EQ(cellUnits(row.cell(column + 2)), s.credit - s.debit) << name.toStdString();
                whole.debit += s.debit;
                whole.credit += s.credit;
            }
            EXPECT_EQ(cellUnits(row.cell(totalColumn)), whole.debit) << name.toStdString();
            EXPECT_EQ(cellUnits(row.cell(totalColumn + 1)), whole.credit) << name.toStdString();
            if (total) break;
        }
        EXPECT_TRUE(total) << "no grand total row";
        EXPECT_EQ(lines, static_cast<int>(e.lines.size()));

        // The native chart's series read the rows of the chart's figures: money in, then out.
        const QString chart = xlsxPart(xlsx, QStringLiteral("xl/charts/chart1.xml"));
        ASSERT_FALSE(chart.isEmpty());
        static const QRegularExpression values(QStringLiteral("<c:val>.*?<c:f>(.*?)</c:f>"),
                                               QRegularExpression::DotMatchesEverythingOption);
        static const QRegularExpression range(
            QStringLiteral("^Resumo!\\$([A-Z]+)\\$(\\d+):\\$([A-Z]+)\\$(\\d+)$"));
        std::vector<QString> refs;
        for (auto it = values.globalMatch(chart); it.hasNext();) refs.push_back(it.next().captured(1));
        ASSERT_EQ(refs.size(), 2u);
        for (size_t k = 0; k < 2; ++k) {
            const QRegularExpressionMatch m = range.match(refs[k]);
            ASSERT_TRUE(m.hasMatch()) << refs[k].toStdString();
            ASSERT_EQ(m.captured(2), m.captured(4));
            const int rowNumber = m.captured(2).toInt();
            const XlsxRow* row = nullptr;
            for (const XlsxRow& r : sheet.rows)
                if (r.number == rowNumber) row = &r;
            ASSERT_TRUE(row);
            const XlsxRow* labels = nullptr;
            for (const XlsxRow& r : sheet.rows)
                if (r.number == rowNumber - 1 - static_cast<int>(k)) labels = &r;
            ASSERT_TRUE(labels);
            int column = 1;
            for (const auto& [month, s] : e.months) {
                EXPECT_EQ(monthKey(labels->cell(column)), month);
                EXPECT_EQ(cellUnits(row->cell(column)), k == 0 ? s.credit : s.debit) << month.toStdString();
                ++column;
            }
            EXPECT_EQ(m.captured(1), QStringLiteral("B"));
        }
        EXPECT_NE(chart.indexOf(QStringLiteral("<c:cat>")), -1);
    }

    static QTemporaryDir* dir;
    QTemporaryDir out;
};
QTemporaryDir* SummaryOutput::dir = nullptr;

TEST_F(SummaryOutput, TheCellsAreTheSumsOfTheStatementsRowsOnSqlite) {
    compare("cash", sqlite(), true, QStringLiteral("cash-accounts"));
    compare("cash", sqlite(), false, QStringLiteral("cash-groups"));
    compare("accrual", sqlite(), true, QStringLiteral("accrual-accounts"));
}

TEST_F(SummaryOutput, TheCellsAreTheSumsOfTheStatementsRowsOnPostgres) {
    const ScopedEngine onPostgres(Engine::Postgres);
    const PostgresServer* server = postgresServer();
    if (!server) GTEST_SKIP() << postgresUnavailableReason().toStdString();
    const QString database = createPostgresHostDatabase();
    const QStringList postgres = {
        QStringLiteral("--driver"),
        QStringLiteral("QPSQL"),
        QStringLiteral("--server"),
        QStringLiteral("%1:%2/%3").arg(server->host).arg(server->port).arg(database),
        QStringLiteral("--user"),
        server->user,
        QStringLiteral("--password-env"),
        server->passwordVariable};
    const Outcome demo = runProgram(
        build_paths::demo(), QStringList{QStringLiteral("--out")} + postgres +
                                 QStringList{QStringLiteral("--movements"), QString::fromLatin1(kMovements),
                                             QStringLiteral("--seed"), QString::fromLatin1(kSeed)});
    ASSERT_EQ(demo.status, 0) << demo.err.toStdString();
    compare("cash", postgres, true, QStringLiteral("pg-cash-accounts"));
    compare("accrual", postgres, true, QStringLiteral("pg-accrual-accounts"));
    compare("accrual", postgres, false, QStringLiteral("pg-accrual-groups"));
    dropPostgresHostDatabase(database);
}

TEST_F(SummaryOutput, ThePdfOpensWithTheMonthsTheTotalsAndTheChartAsText) {
    const QString csv = out.filePath(QStringLiteral("s.csv"));
    const QString plain = out.filePath(QStringLiteral("plain.pdf"));
    const QString pdf = out.filePath(QStringLiteral("s.pdf"));
    ASSERT_EQ(runProgram(build_paths::cli(),
                         args("cash", sqlite(), false) + QStringList{QStringLiteral("--csv"), csv})
                  .status,
              0);
    Outcome r = runProgram(build_paths::cli(),
                           args("cash", sqlite(), false) + QStringList{QStringLiteral("--pdf"), plain});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    r = runProgram(build_paths::cli(),
                   args("cash", sqlite(), false) +
                       QStringList{QStringLiteral("--summary"), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const int pages = readPdfInfo(pdf).value(QStringLiteral("Pages")).toInt();
    const int plainPages = readPdfInfo(plain).value(QStringLiteral("Pages")).toInt();
    ASSERT_GT(pages, plainPages);
    const int front = pages - plainPages;

    const Expected e = sumsOfCsv(csv, false);
    // The grand total as the table prints it, with the run's separators (1.234,56 or 1,234.56).
    auto printed = [](qint64 v, const QLocale& locale) {
        const QString t = locale.toString(static_cast<double>(std::llabs(v)) / 10000, 'f', 2);
        return v < 0 ? QStringLiteral("(%1)").arg(t) : t;
    };
    QString text;
    for (int p = 1; p <= front; ++p) text += readPdfPageText(pdf, p);
    for (const auto& [month, s] : e.months) {
        const QString label =
            QString::fromLatin1(kMonths[month.mid(5).toInt() - 1]) + QLatin1Char('/') + month.left(4);
        EXPECT_GE(text.count(label), 2)
            << label.toStdString();  // a column of the table and a bar of the chart
    }
    for (const char* t : {"Total Geral", "Total do Período", "Entradas e saídas por mês", "Saldo acumulado",
                          "Resumo por mês"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil), en(QLocale::English, QLocale::UnitedStates);
    for (qint64 v : {e.total.debit, e.total.credit, e.total.credit - e.total.debit})
        EXPECT_TRUE(text.contains(printed(v, pt)) || text.contains(printed(v, en)))
            << printed(v, en).toStdString();
    // The statement follows as it prints without the summary.
    EXPECT_EQ(readPdfPageText(pdf, front + 1).section(QLatin1Char('\n'), 0, 2),
              readPdfPageText(plain, 1).section(QLatin1Char('\n'), 0, 2));
}

TEST_F(SummaryOutput, TheOptionGoesOnlyWithTheReportsOutputs) {
    const Outcome r =
        runProgram(build_paths::cli(), args("cash", sqlite(), true) +
                                           QStringList{QStringLiteral("--summary"), QStringLiteral("--csv"),
                                                       out.filePath(QStringLiteral("x.csv"))});
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--summary"))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("x.csv"))));
}

}  // namespace
