// A report read as a spreadsheet: the rows its bands print, in outline levels, with its own sums.
#include "platform/report/sheet_export.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/core/error.h"
#include "platform/report/fill_context.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "support.h"
#include "support/qt_print.h"
#include "support/xlsx_reader.h"

using namespace report;
using report_test::kAmount;

namespace {

// Groups G and A over movements with a date, a name and an amount; each footer sums the amount and
// sets a balance (its negative); the summary sums everything. The sheet: G and A columns, then
// date, name and amount.
class SheetReport : public ::testing::Test {
  protected:
    void SetUp() override {
        report_test::usePortugueseSeparators();
        data = std::make_unique<MemoryPipeline>(QStringList{"G", "GN", "A", "DATA", "NOME", "VALOR"});
        r.setPipeline(data.get());
        r.setDocumentName("Relatório");
        for (const char* name : {"G", "A"}) {
            const QString n = QString::fromLatin1(name);
            Group& g = r.addGroup("g" + n, n);
            g.header().setHeight(5);
            g.header().addDBText("h" + n, n, 0, 0, 20, 4);
            g.footer().setHeight(5);
            g.footer().addDBCalc("soma" + n, "VALOR", 100, 0, 30, 4).setDisplayFormat(kAmount);
            auto& saldo = g.footer().add<Variable>("saldo" + n);
            saldo.setGeometry(140, 0, 30, 4);
            g.footer().beforePrint = [n, &saldo](FillContext& fill) {
                fill.setValue(saldo, -fill.sum("soma" + n));
            };
        }
        r.detail().setHeight(4);
        r.detail().addDBText("nome", "NOME", 0, 0, 50, 4);
        r.summary().setHeight(5);
        r.summary().addDBCalc("total", "VALOR", 100, 0, 30, 4);

        SheetLayout& sheet = r.sheetLayout();
        sheet.sheetName = "Relatório";
        using Type = SheetColumn::Type;
        sheet.columns = {{"Grupo", Type::Text, {}},
                         {"Conta", Type::Text, {}},
                         {"Data", Type::Date, {}},
                         {"Nome", Type::Text, {}},
                         {"Valor", Type::Amount, kAmount}};
        const auto g = SheetCell::field(0, {"G", "GN"});
        const auto a = SheetCell::field(1, {"A"});
        sheet.rows = {
            {"gGHeader", 0, true, false, QColor(192, 192, 192), {}, {g}},
            {"gAHeader", 1, true, false, {}, [this](const FillContext&) { return showAccounts; }, {g, a}},
            {"Detail",
             2,
             false,
             false,
             {},
             {},
             {g, a, SheetCell::field(2, {"DATA"}), SheetCell::field(3, {"NOME"}),
              SheetCell::field(4, {"VALOR"})}},
            {"gAFooter",
             1,
             false,
             false,
             {},
             {},
             {g, a, SheetCell::fixed(3, "Total"), SheetCell::ofElement(4, "somaA")}},
            {"gGFooter",
             0,
             true,
             false,
             {},
             {},
             {g, SheetCell::fixed(3, "Total"), SheetCell::ofElement(4, "saldoG")}},
            {"Summary",
             0,
             true,
             false,
             {},
             {},
             {SheetCell::fixed(0, "Total Geral"), SheetCell::ofElement(4, "total")}},
        };
    }
    void row(const char* g, const char* a, int day, const QString& nome, double valor) {
        data->addRow({QString::fromUtf8(g), QString("Grupo %1").arg(g), QString::fromUtf8(a),
                      QDateTime(QDate(2024, 1, day), QTime()), nome, valor});
    }

    QTemporaryDir dir;
    std::unique_ptr<MemoryPipeline> data;
    Report r;
    bool showAccounts = true;
};

TEST_F(SheetReport, EachPrintedBandIsARowAtItsOutlineLevelWithTheReportsSums) {
    row("G1", "A1", 2, "Fornecedor de nome bem comprido Ltda", 10.10);
    row("G1", "A1", 3, "Outro", 20.20);
    row("G1", "A2", 4, "Outro", 0.01);
    row("G2", "A3", 5, "Outro", -7.00);
    const QString file = dir.filePath("saida.xlsx");
    EXPECT_EQ(writeSheet(r, file), 15);

    const XlsxSheet sheet = readXlsxSheet(file);
    struct Expected {
        int level;
        QStringList cells;  // columns 0..4; dates as the day count, amounts as written
    } expected[] = {
        {0, {"Grupo", "Conta", "Data", "Nome", "Valor"}},
        {0, {"G1 - Grupo G1", "", "", "", ""}},
        {1, {"G1 - Grupo G1", "A1", "", "", ""}},
        {2, {"G1 - Grupo G1", "A1", "45293", "Fornecedor de nome bem comprido Ltda", "10.1"}},
        {2, {"G1 - Grupo G1", "A1", "45294", "Outro", "20.2"}},
        {1, {"G1 - Grupo G1", "A1", "", "Total", "30.3"}},
        {1, {"G1 - Grupo G1", "A2", "", "", ""}},
        {2, {"G1 - Grupo G1", "A2", "45295", "Outro", "0.01"}},
        {1, {"G1 - Grupo G1", "A2", "", "Total", "0.01"}},
        {0, {"G1 - Grupo G1", "", "", "Total", "-30.31"}},  // the group's balance, as its footer set it
        {0, {"G2 - Grupo G2", "", "", "", ""}},
        {1, {"G2 - Grupo G2", "A3", "", "", ""}},
        {2, {"G2 - Grupo G2", "A3", "45296", "Outro", "-7"}},
        {1, {"G2 - Grupo G2", "A3", "", "Total", "-7"}},
        {0, {"G2 - Grupo G2", "", "", "Total", "7"}},
        {0, {"Total Geral", "", "", "", "23.31"}},
    };
    ASSERT_EQ(sheet.rows.size(), std::size(expected));
    for (size_t i = 0; i < sheet.rows.size(); ++i) {
        const XlsxRow& got = sheet.rows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(got.number, static_cast<int>(i) + 1);
        EXPECT_EQ(got.level, expected[i].level);
        QStringList cells;
        for (int c = 0; c < 5; ++c) cells << got.cell(c);
        EXPECT_EQ(cells, expected[i].cells);
    }
    // Dates and amounts are numbers shown in the report's formats.
    EXPECT_EQ(xlsxNumberFormat(file, sheet.rows[3].styles.value(2)), "dd/mm/yyyy");
    EXPECT_EQ(xlsxNumberFormat(file, sheet.rows[3].styles.value(4)), "#,##0.00;(#,##0.00)");
    EXPECT_EQ(xlsxNumberFormat(file, sheet.rows[15].styles.value(4)), "#,##0.00;(#,##0.00)");
    // A fill runs across its row.
    EXPECT_EQ(sheet.rows[1].styles.size(), 5);
    // The headings stay in view and carry the filter over every row; the columns fit their values.
    EXPECT_EQ(sheet.frozenRows, 1);
    EXPECT_EQ(sheet.autoFilter, "A1:E16");
    ASSERT_EQ(sheet.widths.size(), 5u);
    EXPECT_GE(sheet.widths[3], QString("Fornecedor de nome bem comprido Ltda").size());
    EXPECT_LT(sheet.widths[4], sheet.widths[3]);
    EXPECT_TRUE(xlsxPart(file, "docProps/core.xml").contains("<dc:title>Relatório</dc:title>"));
}

TEST_F(SheetReport, BandsThatDoNotPrintWriteNoRow) {
    row("G1", "A1", 2, "Um", 1);
    row("G1", "A2", 3, "Dois", 2);
    r.detail().setVisible(false);  // hidden by the print mode
    showAccounts = false;          // the sheet's own condition
    const QString file = dir.filePath("saida.xlsx");
    writeSheet(r, file);
    QStringList rows;
    for (const XlsxRow& x : readXlsxSheet(file).rows)
        rows << QString("%1:%2|%3|%4").arg(x.level).arg(x.cell(0), x.cell(1), x.cell(4));
    EXPECT_EQ(rows, (QStringList{"0:Grupo|Conta|Valor", "0:G1 - Grupo G1||", "1:G1 - Grupo G1|A1|1",
                                 "1:G1 - Grupo G1|A2|2", "0:G1 - Grupo G1||-3", "0:Total Geral||3"}));
}

TEST_F(SheetReport, PastAWorksheetsRowLimitTheRowsGoOnInAnotherWithTheHeadings) {
    for (int i = 0; i < 9; ++i) row("G1", "A1", 1 + i, QString("Linha %1").arg(i + 1), 1);
    r.sheetLayout().rowLimit = 6;  // the headings and five rows
    const QString file = dir.filePath("saida.xlsx");
    EXPECT_EQ(writeSheet(r, file), 14);  // G, A, 9 movements, A, G totals and the grand total
    const QString workbook = xlsxPart(file, "xl/workbook.xml");
    EXPECT_TRUE(workbook.contains("name=\"Relatório\"")) << workbook.toStdString();
    EXPECT_TRUE(workbook.contains("name=\"Relatório (2)\""));
    EXPECT_TRUE(workbook.contains("name=\"Relatório (3)\""));
    QStringList names;
    for (int s = 1; s <= 3; ++s) {
        const XlsxSheet sheet = readXlsxSheet(file, s);
        SCOPED_TRACE(s);
        ASSERT_FALSE(sheet.rows.empty());
        EXPECT_EQ(sheet.rows.front().cell(0), "Grupo");
        EXPECT_LE(sheet.rows.size(), 6u);
        EXPECT_EQ(sheet.frozenRows, 1);
        EXPECT_EQ(sheet.autoFilter, QString("A1:E%1").arg(sheet.rows.size()));
        for (size_t i = 1; i < sheet.rows.size(); ++i)
            names << sheet.rows[i].cell(3) + sheet.rows[i].cell(0).left(2);
    }
    EXPECT_EQ(names.size(), 14);
    EXPECT_EQ(names.mid(2, 9).join(','),
              "Linha 1G1,Linha 2G1,Linha 3G1,Linha 4G1,Linha 5G1,Linha 6G1,Linha 7G1,Linha 8G1,Linha 9G1");
    EXPECT_EQ(names.last(), "To");  // "Total Geral", the last row of the last worksheet
}

TEST_F(SheetReport, AFailureLeavesNoFileAndKeepsAnEarlierOne) {
    for (int i = 0; i < 5; ++i) row("G1", "A1", 1 + i, "x", 1);
    EXPECT_THROW(writeSheet(r, dir.filePath("sem/pasta/saida.xlsx")), core::FileError);
    EXPECT_FALSE(data->isOpen());

    const QString file = dir.filePath("saida.xlsx");
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("anterior");
    }
    int rows = 0;
    r.detail().beforePrint = [&](FillContext&) {
        if (++rows == 3) throw core::Exception("falha no meio");
    };
    EXPECT_THROW(writeSheet(r, file), core::Exception);
    QFile check(file);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("anterior"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"saida.xlsx"});
    EXPECT_FALSE(data->isOpen());

    Report plain;
    EXPECT_THROW(writeSheet(plain, dir.filePath("nada.xlsx")), core::Exception);
    EXPECT_FALSE(QFile::exists(dir.filePath("nada.xlsx")));
}

TEST(SheetNumberFormat, TheReportsAmountFormatsReadAsTheSpreadsheetsOwn) {
    EXPECT_EQ(sheetNumberFormat("#,0.00;(#,0.00)"), "#,##0.00;(#,##0.00)");
    EXPECT_EQ(sheetNumberFormat("0.00"), "0.00");
}

}  // namespace
