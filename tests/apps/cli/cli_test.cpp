// The command line on a generated demo database, as a scheduled job runs it.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <map>
#include <set>

#include "support/build_paths.h"
#include "support/host_db.h"
#include "support/pdf_reader.h"
#include "support/qt_print.h"
#include "support/xlsx_reader.h"

namespace {

// What one run of the program left behind. The status is its exit code, or -1 after a crash, which
// is none of the statuses the tests expect (0 to 3).
struct CliRun {
    int status;
    QString out, err;
};

// Runs the program to its end and collects both streams, decoded as UTF-8 so that accented
// messages can be compared.
CliRun runCli(const QStringList& args) {
    QProcess p;
    p.start(build_paths::cli(), args);
    // Blocks for up to two minutes, as the default of 30 seconds may be short for a whole report.
    // The exit code and the streams are read only after it.
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// All tests of this fixture share one generated database and one folder for their output. Each
// test therefore needs file names of its own: an export onto a file that another test left there
// is refused unless --force is given.
class CommandLine : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Has to come before the generator starts, because db() builds its path from this folder.
        dir = new QTemporaryDir();
        QProcess demo;
        // The number of movements feeds the lower bounds used below, such as three pages, ten
        // bookmarks and twenty rows; less data could break those tests without any change in the
        // program.
        demo.start(build_paths::demo(),
                   {QStringLiteral("--out"), db(), QStringLiteral("--movements"), QStringLiteral("600"),
                    QStringLiteral("--seed"), QStringLiteral("3")});
        demo.waitForFinished(120000);
        ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    }
    // Deleting the QTemporaryDir also removes the folder from disk, with the database and every
    // file the tests wrote there.
    static void TearDownTestSuite() { delete dir; }
    static QString db() { return dir->filePath(QStringLiteral("db")); }
    // Only builds the path; nothing is created, so a test can also name a file or folder that must
    // not exist.
    static QString file(const char* name) { return dir->filePath(QString::fromUtf8(name)); }
    // The arguments of a cash statement over the whole of 2024, followed by the test's own. The
    // statement's name has to stay first, since the accrual test replaces element 0.
    static QStringList cash(const QStringList& extra) {
        return QStringList{QStringLiteral("cash"),      QStringLiteral("--db"),       db(),
                           QStringLiteral("--from"),    QStringLiteral("01/01/2024"), QStringLiteral("--to"),
                           QStringLiteral("31/12/2024")} +
               extra;
    }
    // Static because the suite's set-up and tear-down run without a fixture object.
    static QTemporaryDir* dir;
};
QTemporaryDir* CommandLine::dir = nullptr;

// One CSV line's cells (RFC 4180 quoting).
QStringList cellsOf(const QString& line) {
    QStringList cells;
    QString cell;
    // Inside quotes a comma is text: 1,"A, B",2 gives three cells, the second being A, B without
    // its quotes.
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        if (quoted) {
            // The doubled quote has to be tested before the closing one, or "a ""b""" would end
            // its quoting after the first inner quote. It adds one quote and skips its twin,
            // giving a "b".
            if (ch == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                cell += ch;
                ++i;
            } else if (ch == QLatin1Char('"')) {
                quoted = false;
            } else {
                cell += ch;
            }
        } else if (ch == QLatin1Char('"')) {
            quoted = true;
        } else if (ch == QLatin1Char(',')) {
            cells << cell;
            cell.clear();
        } else {
            cell += ch;
        }
    }
    // The last cell has no comma after it, so it is added here. A line ending in a comma thus
    // yields a final empty cell, and an empty line yields one empty cell.
    cells << cell;
    return cells;
}

// Sums of the debit and credit columns of the CSV, in cents.
std::pair<qint64, qint64> csvTotals(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream in(&f);
    const QStringList header = in.readLine().split(QLatin1Char(','));
    // The columns are found by name, so their order is free. A missing one gives -1, for which
    // value() returns an empty string that counts as zero; the test's check for sums above zero
    // then fails.
    const int debit = header.indexOf(QStringLiteral("VALOR_DEBITO"));
    const int credit = header.indexOf(QStringLiteral("VALOR_CREDITO"));
    qint64 d = 0, c = 0;
    while (!in.atEnd()) {
        const QStringList cells = cellsOf(in.readLine());
        // Each amount is rounded to whole cents before it is added, so the sum is exact integer
        // arithmetic: 0.29 * 100 is slightly under 29 as a double and still counts as 29.
        d += qRound64(cells.value(debit).toDouble() * 100);
        c += qRound64(cells.value(credit).toDouble() * 100);
    }
    return {d, c};
}

// Writes cents the way the report prints them, with grouped thousands, two decimals and
// parentheses for a negative: -123456789 becomes (1,234,567.89). The sign is taken off both parts
// first and shown only by the parentheses.
QString money(qint64 cents) {
    const QString units = QString::number(std::abs(cents) / 100);
    QString grouped;
    for (int i = 0; i < units.size(); ++i) {
        // A comma goes in where the digits still to come are a multiple of three: in 1234567
        // before the 2 (six left) and before the 5 (three left). The test for i > 0 keeps 123 from
        // becoming ,123.
        if (i > 0 && (units.size() - i) % 3 == 0) grouped += QLatin1Char(',');
        grouped += units[i];
    }
    const QString text = grouped + QLatin1Char('.') +
                         QString::number(std::abs(cents) % 100).rightJustified(2, QLatin1Char('0'));
    return cents < 0 ? QLatin1Char('(') + text + QLatin1Char(')') : text;
}

// Exports the same filter twice and adds up the CSV here, so the printed total is checked against
// a sum that the report did not compute. The third figure must be credit minus debit.
TEST_F(CommandLine, ThePdfsGrandTotalEqualsTheSumsOfTheCsv) {
    const QStringList filter = {QStringLiteral("--company"), QStringLiteral("0"), QStringLiteral("--classes"),
                                QStringLiteral("R,D,C,A,P")};
    const CliRun csv = runCli(cash(filter + QStringList{QStringLiteral("--csv"), file("cash.csv")}));
    ASSERT_EQ(csv.status, 0) << csv.err.toStdString();
    const CliRun pdf = runCli(cash(filter + QStringList{QStringLiteral("--pdf"), file("cash.pdf")}));
    ASSERT_EQ(pdf.status, 0) << pdf.err.toStdString();

    QProcess text;
    // Needs pdftotext on the path. -layout keeps the cells of a printed row on one text line, and
    // the final dash sends the text to standard output.
    text.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), file("cash.pdf"), QStringLiteral("-")});
    text.waitForFinished(60000);
    const QString pdfText = QString::fromUtf8(text.readAllStandardOutput());
    const auto [debit, credit] = csvTotals(file("cash.csv"));
    // Sums of zero would let an empty statement match an empty total and prove nothing.
    ASSERT_GT(debit, 0);
    ASSERT_GT(credit, 0);
    // Stays empty when no line holds the label, which fails the comparison; if several do, the
    // last one counts.
    QString totalLine;
    for (const QString& line : pdfText.split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("Total Geral"))) totalLine = line.simplified();
    EXPECT_EQ(totalLine,
              QStringLiteral("Total Geral %1 %2 %3").arg(money(debit), money(credit), money(credit - debit)));
}

TEST_F(CommandLine, ALongPdfRepeatsItsHeadersAndOpensOnBookmarksOfItsGroups) {
    const QStringList filter = {QStringLiteral("--company"), QStringLiteral("0"), QStringLiteral("--classes"),
                                QStringLiteral("R,D,C,A,P")};
    const QString pdf = file("long.pdf");
    const CliRun r = runCli(cash(filter + QStringList{QStringLiteral("--pdf"), pdf}));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();

    const QMap<QString, QString> info = readPdfInfo(pdf);
    const int pages = info.value(QStringLiteral("Pages")).toInt();
    // Fatal, because the checks below read page 2 and expect it to lie inside the table.
    ASSERT_GE(pages, 3);
    EXPECT_EQ(info["Title"], QStringLiteral("Demonstrativo  Financeiro (Regime Caixa)"));
    EXPECT_EQ(info["Subject"],
              QStringLiteral("Período: 01/01/2024 a 31/12/2024; Grupo: < Todos >; Conta Contábil: "
                             "< Todos >; Objeto Custo: < Todos >"));
    EXPECT_EQ(info["Author"], QStringLiteral("<Todas>"));
    EXPECT_EQ(info["Creator"], QStringLiteral("demonstrativo"));

    // Page 2 starts inside a group: the group's and the account's headers come first, continued.
    QStringList body;
    bool below = false;
    for (const QString& line : readPdfPageText(pdf, 2).split(QLatin1Char('\n'))) {
        // Tested before the flag is set by the next line, so the column heading itself stays out
        // of the body and body[0] is the first line printed under it.
        if (below && !line.trimmed().isEmpty()) body << line.simplified();
        if (line.trimmed().startsWith(QStringLiteral("Emp Data"))) below = true;
    }
    ASSERT_GE(body.size(), 3);
    EXPECT_TRUE(body[0].startsWith(QStringLiteral("Grupo:")) &&
                body[0].endsWith(QStringLiteral("(continuação)")))
        << body[0].toStdString();
    EXPECT_TRUE(body[1].startsWith(QStringLiteral("Conta Contábil:")) &&
                body[1].endsWith(QStringLiteral("(continuação)")))
        << body[1].toStdString();

    // Groups, their accounts and the accounts' cost objects, each opening the page where it begins.
    const std::vector<PdfBookmark> outline = readPdfOutline(pdf);
    ASSERT_GE(outline.size(), 10u);
    // Starting at level -1 obliges the first bookmark to be a group at level 0, since a level may
    // exceed the one before it by one at most.
    int groups = 0, previousPage = 1, previousLevel = -1;
    for (const PdfBookmark& b : outline) {
        SCOPED_TRACE(b.title.toStdString());
        EXPECT_LE(b.level, previousLevel + 1);  // nested: a child follows its parent
        // Several bookmarks may open the same page, but the outline must follow the reading order
        // and never turn back.
        EXPECT_GE(b.page, previousPage);
        groups += b.level == 0;
        // The header shows the code and description; a movement line begins with the cost object.
        const QString shown = b.level < 2 ? b.title.section(QStringLiteral(" - "), 1) : b.title.left(19);
        EXPECT_TRUE(readPdfPageText(pdf, b.page).contains(shown)) << b.page;
        previousPage = b.page;
        previousLevel = b.level;
    }
    EXPECT_GE(groups, 2);
}

// Sets the workbook against a PDF made with the same filter: the grand total must agree to the
// cent, and the sheet must have as many group totals as group headings.
TEST_F(CommandLine, ReportXlsxHoldsTheReportsRowsWithItsTotals) {
    const QStringList filter = {QStringLiteral("--company"), QStringLiteral("0"), QStringLiteral("--classes"),
                                QStringLiteral("R,D,C,A,P")};
    const QString xlsx = file("relatorio.xlsx");
    const CliRun r = runCli(cash(filter + QStringList{QStringLiteral("--report-xlsx"), xlsx}));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed(), xlsx);
    const CliRun pdf = runCli(
        cash(filter + QStringList{QStringLiteral("--force"), QStringLiteral("--pdf"), file("totals.pdf")}));
    ASSERT_EQ(pdf.status, 0) << pdf.err.toStdString();

    const XlsxSheet sheet = readXlsxSheet(xlsx);
    ASSERT_GE(sheet.rows.size(), 20u);
    EXPECT_EQ(sheet.frozenRows, 1);
    // The filter has to span the heading and every row through column K, the eleventh, which is
    // cell(10) and holds the balance: 250 rows expect A1:K250.
    EXPECT_EQ(sheet.autoFilter, QStringLiteral("A1:K%1").arg(sheet.rows.size()));
    std::set<int> levels;
    for (const XlsxRow& row : sheet.rows) levels.insert(row.level);
    EXPECT_EQ(levels, (std::set<int>{0, 1, 2, 3}));
    // The grand total and every group total are the report's.
    QStringList pdfTotals, sheetTotals;
    for (int page = 1; page <= readPdfInfo(file("totals.pdf")).value(QStringLiteral("Pages")).toInt(); ++page)
        for (const QString& line : readPdfPageText(file("totals.pdf"), page).split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("Total Geral"))) pdfTotals << line.simplified();
    const XlsxRow* total = sheet.find(0, QStringLiteral("Total Geral"));
    ASSERT_TRUE(total);
    // Brings the cell's decimal back to whole cents, so that money() writes it exactly as the PDF
    // does.
    auto cents = [](const QString& v) { return qRound64(v.toDouble() * 100); };
    sheetTotals << QStringLiteral("Total Geral %1 %2 %3")
                       .arg(money(cents(total->cell(8))), money(cents(total->cell(9))),
                            money(cents(total->cell(10))));
    // Comparing lists also requires the PDF to print its grand total exactly once over all its
    // pages.
    EXPECT_EQ(sheetTotals, pdfTotals);
    int groupTotals = 0;
    for (const XlsxRow& row : sheet.rows) groupTotals += row.cell(7) == QStringLiteral("Total do Grupo");
    EXPECT_EQ(groupTotals,
              static_cast<int>(std::count_if(sheet.rows.begin(), sheet.rows.end(), [](const XlsxRow& row) {
                  // A group's heading is an outermost row with a first cell but nothing in the
                  // label column, cell(7). The sheet's first row and the grand total are left out
                  // because they also stand at level 0.
                  return row.level == 0 && row.cell(7).isEmpty() && !row.cell(0).isEmpty() &&
                         row.number > 1 && row.cell(0) != QStringLiteral("Total Geral");
              })));
}

// Runs each case and compares its exit status and a part of its message on standard error: 1 for a
// refused request, 2 for wrong usage, 3 when the data cannot be read or the file cannot be
// written. Messages come in Portuguese unless --language asks for Spanish (2) or English (3).
TEST_F(CommandLine, RefusalsUsageAndFailuresHaveTheirExitStatus) {
    struct Case {
        const char* what;
        QStringList args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"period reversed",
         {QStringLiteral("cash"), QStringLiteral("--db"), db(), QStringLiteral("--from"),
          QStringLiteral("31/12/2024"), QStringLiteral("--to"), QStringLiteral("01/01/2024"),
          QStringLiteral("--pdf"), file("refused.pdf")},
         1,
         "A data final deve ser maior que a data inicial."},
        {"unknown group",
         cash(
             {QStringLiteral("--group"), QStringLiteral("99"), QStringLiteral("--pdf"), file("refused.pdf")}),
         1, "Grupo Financeiro inválido !"},
        {"unknown cost object",
         cash({QStringLiteral("--cost-objects"), QStringLiteral("987"), QStringLiteral("--pdf"),
               file("refused.pdf")}),
         1, "Objeto Custo (987) não cadastrado!"},
        {"usage", {QStringLiteral("cash"), QStringLiteral("--pdf")}, 2, "uso:"},
        {"usage in English",
         {QStringLiteral("cash"), QStringLiteral("--language"), QStringLiteral("3")},
         2,
         "usage:"},
        {"usage error in Spanish",
         {QStringLiteral("bank"), QStringLiteral("--language"), QStringLiteral("2")},
         2,
         "demostrativo desconocido \"bank\": cash o accrual"},
        {"no database",
         {QStringLiteral("cash"), QStringLiteral("--db"), file("nowhere"), QStringLiteral("--from"),
          QStringLiteral("01/01/2024"), QStringLiteral("--to"), QStringLiteral("31/12/2024"),
          QStringLiteral("--csv"), file("x.csv")},
         3,
         "Nenhum banco de dados do host em"},
        {"no database, in English",
         {QStringLiteral("cash"), QStringLiteral("--db"), file("nowhere"), QStringLiteral("--from"),
          QStringLiteral("01/01/2024"), QStringLiteral("--to"), QStringLiteral("31/12/2024"),
          QStringLiteral("--language"), QStringLiteral("3"), QStringLiteral("--csv"), file("x.csv")},
         3,
         "No host database in"},
        {"period reversed, in Spanish",
         {QStringLiteral("cash"), QStringLiteral("--db"), db(), QStringLiteral("--from"),
          QStringLiteral("31/12/2024"), QStringLiteral("--to"), QStringLiteral("01/01/2024"),
          QStringLiteral("--language"), QStringLiteral("2"), QStringLiteral("--pdf"), file("refused.pdf")},
         1,
         "Advertencia: La fecha final debe ser mayor que la fecha inicial."},
        {"unwritable folder", cash({QStringLiteral("--pdf"), file("missing/folder/x.pdf")}), 3,
         "Não é possível gravar"},
    };
    // The checks in the loop are not fatal, so one failing case does not hide the others; the
    // trace tells which case it was.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CliRun r = runCli(c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    // The refused requests can share this one file name because none of them may create it; a
    // single check afterwards covers them all.
    EXPECT_FALSE(QFile::exists(file("refused.pdf")));
}

TEST_F(CommandLine, XlsxHoldsTheStatementRowsInTheReportWorksheet) {
    const CliRun r = runCli(cash({QStringLiteral("--xlsx"), file("cash.xlsx")}));
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QProcess unzip;
    // An xlsx file is a zip archive, and -p prints one of its members to standard output without
    // unpacking anything to disk.
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), file("cash.xlsx"), QStringLiteral("xl/workbook.xml")});
    unzip.waitForFinished(60000);
    const QString workbook = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"Relatório\""))) << workbook.toStdString();
    // The rows are streamed: their texts stand in the worksheet itself.
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), file("cash.xlsx"), QStringLiteral("xl/worksheets/sheet1.xml")});
    // The process object is used a second time, which works only because the first run had
    // finished and its output had been read.
    unzip.waitForFinished(60000);
    EXPECT_TRUE(QString::fromUtf8(unzip.readAllStandardOutput()).contains(QStringLiteral("VALOR_DEBITO")));
}

TEST_F(CommandLine, AnExistingFileIsOverwrittenOnlyWithForce) {
    QFile f(file("kept.csv"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep me");
    // Closing flushes the text to disk, so the program finds a complete file and the later
    // comparison can tell whether it was touched.
    f.close();
    const CliRun refused = runCli(cash({QStringLiteral("--csv"), file("kept.csv")}));
    EXPECT_EQ(refused.status, 1);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
    f.close();
    const CliRun forced =
        runCli(cash({QStringLiteral("--force"), QStringLiteral("--csv"), file("kept.csv")}));
    EXPECT_EQ(forced.status, 0) << forced.err.toStdString();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The export's heading line at the start shows that the old text was replaced and not added
    // to.
    EXPECT_TRUE(f.readLine().startsWith("TESTE,CHAVE,"));
}

TEST_F(CommandLine, AccrualGivesItsReportAndItsExportNamedWithXlsx) {
    QStringList accrual = cash({});
    // Everything else stays as in the cash runs, so the two statements differ only in this word.
    accrual[0] = QStringLiteral("accrual");

    const CliRun pdf = runCli(accrual + QStringList{QStringLiteral("--pdf"), file("accrual.pdf")});
    ASSERT_EQ(pdf.status, 0) << pdf.err.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {file("accrual.pdf"), QStringLiteral("-")});
    text.waitForFinished(60000);
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("Regime Competência"))) << printed.left(500).toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("FIN074")));

    const CliRun xlsx = runCli(accrual + QStringList{QStringLiteral("--xlsx"), file("competencia")});
    ASSERT_EQ(xlsx.status, 0) << xlsx.err.toStdString();
    // The name was given without an extension; the program adds .xlsx and prints the path it
    // really wrote.
    EXPECT_EQ(xlsx.out.trimmed(), file("competencia.xlsx"));
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"),
                {QStringLiteral("-p"), file("competencia.xlsx"), QStringLiteral("xl/worksheets/sheet1.xml")});
    unzip.waitForFinished(60000);
    const QString sheet = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(sheet.contains(QStringLiteral("Demonstrativo  Financeiro (Regime Competência)")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Valor Débito")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("r=\"A3\""))) << "at least one movement";

    // The same name again: refused without --force, replaced with it.
    const CliRun refused = runCli(accrual + QStringList{QStringLiteral("--xlsx"), file("competencia")});
    // The refusal has to look at the completed name: no file called competencia exists, only
    // competencia.xlsx.
    EXPECT_EQ(refused.status, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("O Arquivo informado já existe.")))
        << refused.err.toStdString();
    // Here the extension is already given, and the last check makes sure that it was not added a
    // second time.
    const CliRun forced = runCli(
        accrual + QStringList{QStringLiteral("--force"), QStringLiteral("--xlsx"), file("competencia.xlsx")});
    EXPECT_EQ(forced.status, 0) << forced.err.toStdString();
    EXPECT_FALSE(QFile::exists(file("competencia.xlsx.xlsx")));
}

// Amounts far beyond 64 bits of ten-thousandths, in a host database of their own: the grand total
// prints the figure, and an amount the report cannot hold stops it as a failure of the data.
TEST(CommandLineAmounts, AHugeMovementPrintsItsGrandTotalOrStopsTheReport) {
    struct Case {
        const char* what;
        double amount;
        int status;
        const char* printed;  // the grand total's line, or the message on standard error
    };
    const Case cases[] = {
        {"a quadrillion", 1e15, 0, "Total Geral 1,000,000,000,000,000.00 0.00 (1,000,000,000,000,000.00)"},
        {"beyond the report's range", 1e40, 3,
         "Relatório: o valor 1e+40 ultrapassa o maior valor que o relatório comporta."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new database for each case leaves one movement in the statement, so the grand total is
        // that movement's amount.
        TempHostDb host;
        host.exec(QStringLiteral("INSERT INTO kavel_fis.empresa VALUES (1, 'EMPRESA TESTE', NULL)"));
        host.exec(QStringLiteral("INSERT INTO kavel_ger.grupo_empenho VALUES (1, 'GRUPO TESTE')"));
        host.exec(
            QStringLiteral("INSERT INTO kavel_ger.empenho VALUES (10, 'CONTA TESTE', 1, 1, 1, 'D', NULL)"));
        host.exec(QStringLiteral("INSERT INTO kavel_fin.especie_movimento VALUES (1, 'D')"));
        host.exec(
            QStringLiteral("INSERT INTO kavel_fin.historico_bancario VALUES (1, 'PAGAMENTO', 0, 0, 0)"));
        // The amount is bound as a parameter, so the double reaches the database without being
        // written out as text in the statement.
        host.exec(QStringLiteral("INSERT INTO kavel_fin.movimento_bancario "
                                 "VALUES (1, '2024-06-01', 1, 1, 1, NULL, 'DOC1', 10, NULL, ?)"),
                  {c.amount});
        const QString pdf = host.folder() + QStringLiteral("/grande.pdf");
        const CliRun r =
            runCli({QStringLiteral("cash"), QStringLiteral("--db"), host.folder(), QStringLiteral("--from"),
                    QStringLiteral("01/01/2024"), QStringLiteral("--to"), QStringLiteral("31/12/2024"),
                    QStringLiteral("--company"), QStringLiteral("0"), QStringLiteral("--pdf"), pdf});
        ASSERT_EQ(r.status, c.status) << r.err.toStdString();
        // A failing case must give its message and leave no PDF behind, so there is nothing to
        // read and the loop goes on.
        if (c.status != 0) {
            EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.printed))) << r.err.toStdString();
            EXPECT_FALSE(QFile::exists(pdf));
            continue;
        }
        // In the order the page was written: the summary's label, its sums and balance, then the
        // page footer.
        QProcess text;
        // -raw gives the text in the order of the page's content instead of its layout, so the
        // label, the three amounts and the footer follow one another and can be cut out by their
        // positions.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
        text.waitForFinished(60000);
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        const qsizetype from = printed.indexOf(QStringLiteral("Total Geral"));
        const qsizetype to = printed.indexOf(QStringLiteral("KAVEL - Sistemas"), from);
        ASSERT_GE(from, 0) << printed.toStdString();
        EXPECT_EQ(printed.mid(from, to - from).simplified().toStdString(), c.printed);
    }
}

// The CSV holds the statement rows as they are: an amount is every digit of the decimal it stands
// for, however large, never rounded to fifteen digits or written with an exponent.
TEST(CommandLineAmounts, TheCsvWritesEveryAmountWhole) {
    // Each value breaks a different shortcut: the first has 17 digits and would lose its cents at
    // fifteen, 1e18 tends to be written with an exponent, and 0.1 and 2.675 have no exact double,
    // so printing too many digits would show 2.67499 and so on.
    const std::pair<double, const char*> amounts[] = {{123456789012345.67, "123456789012345.67"},
                                                      {1e18, "1000000000000000000"},
                                                      {0.1, "0.1"},
                                                      {2.675, "2.675"}};
    TempHostDb host;
    host.exec(QStringLiteral("INSERT INTO kavel_fis.empresa VALUES (1, 'EMPRESA TESTE', NULL)"));
    host.exec(QStringLiteral("INSERT INTO kavel_ger.grupo_empenho VALUES (1, 'GRUPO TESTE')"));
    host.exec(QStringLiteral("INSERT INTO kavel_ger.empenho VALUES (10, 'CONTA TESTE', 1, 1, 1, 'D', NULL)"));
    host.exec(QStringLiteral("INSERT INTO kavel_fin.especie_movimento VALUES (1, 'D')"));
    host.exec(QStringLiteral("INSERT INTO kavel_fin.historico_bancario VALUES (1, 'PAGAMENTO', 0, 0, 0)"));
    int seq = 0;
    for (const auto& [amount, text] : amounts) {
        // Gives every movement its own number and document name, so that the rows stay distinct
        // although the rest of their fields are equal.
        ++seq;
        host.exec(QStringLiteral("INSERT INTO kavel_fin.movimento_bancario "
                                 "VALUES (?, '2024-06-01', 1, 1, 1, NULL, ?, 10, NULL, ?)"),
                  {seq, QStringLiteral("DOC%1").arg(seq), amount});
    }
    const QString csv = host.folder() + QStringLiteral("/valores.csv");
    const CliRun r =
        runCli({QStringLiteral("cash"), QStringLiteral("--db"), host.folder(), QStringLiteral("--from"),
                QStringLiteral("01/01/2024"), QStringLiteral("--to"), QStringLiteral("31/12/2024"),
                QStringLiteral("--company"), QStringLiteral("0"), QStringLiteral("--csv"), csv});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One heading line and one line per movement, five in all; a movement lost or written twice
    // fails here before the amounts are compared.
    ASSERT_EQ(lines.size(), int(std::size(amounts)) + 1);
    QStringList got, expected;
    // Skips the heading and reads the amount by position, so a column added before it in the
    // export means changing this index.
    for (const QString& line : lines.mid(1)) got << cellsOf(line).value(13);  // VALOR
    for (const auto& [amount, text] : amounts) expected << QString::fromLatin1(text);
    // Both lists are sorted as text, so the check does not depend on the order in which the export
    // writes movements of the same day.
    got.sort();
    expected.sort();
    EXPECT_EQ(got, expected);
}

}  // namespace
