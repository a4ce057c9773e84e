#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/core/error.h"
#include "platform/report/fill_context.h"
#include "platform/report/pdf_device.h"
#include "platform/report/pipeline.h"
#include "platform/report/printer_device.h"
#include "platform/report/report.h"
#include "platform/ui/modal.h"
#include "support.h"
#include "support/pdf_reader.h"

using namespace report;

namespace {

QString pdftotext(const QString& file, int page) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& file) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

// A small statement: a title with accents, a group per account, amounts with negative balances,
// a logo, a check mark and "page N of M" in the footer; 60 rows over four small pages.
class PdfReport : public ::testing::Test {
  protected:
    void SetUp() override {
        report_test::usePortugueseSeparators();
        data = std::make_unique<MemoryPipeline>(QStringList{"CONTA", "DESCRICAO", "VALOR"});
        for (int i = 0; i < 60; ++i)
            data->addRow({QString("Conta %1").arg(i / 20 + 1), QString("Lançamento nº %1").arg(i + 1),
                          (i % 2 ? -1 : 1) * (1000.5 + i)});
        r.setPipeline(data.get());
        r.setPaperSize(148, 150);
        r.setMargins(8, 8, 8, 8);
        r.setDocumentName("Relatório");
        Band& h = r.pageHeader();
        h.setHeight(20);
        QImage logo(40, 20, QImage::Format_ARGB32);
        logo.fill(QColor(200, 30, 30, 128));
        auto& img = h.add<ImageElement>("logo");
        img.setGeometry(0, 0, 20, 10);
        img.setImage(logo);
        h.addLabel("titulo", "Demonstrativo  Financeiro (Regime Competência)", 30, 2)
            .setFont("Arial", 12, true);
        auto& mark = h.add<CheckMark>("filhos");
        mark.setGeometry(30, 12, 4, 5);
        mark.setChecked(true);
        h.addLabel("filhosTexto", "Incluir Objetos Filhos", 35, 12.5).setFont("Arial", 8, false, true);
        Group& g = r.addGroup("conta", "CONTA");
        g.header().setHeight(6);
        g.header().addShape("fundo", QColor(230, 230, 230), 0, 0, 132, 5);
        g.header().addDBText("contaTexto", "CONTA", 1, 1, 60, 4);
        g.footer().setHeight(6);
        auto& sum = g.footer().addDBCalc("soma", "VALOR", 80, 1, 40, 4);
        sum.setAlignment(Align::Right);
        sum.setDisplayFormat("#,0.00;(#,0.00)");
        r.detail().setHeight(5);
        r.detail().addDBText("desc", "DESCRICAO", 0, 0, 60, 4);
        auto& v = r.detail().addDBText("valor", "VALOR", 80, 0, 40, 4);
        v.setAlignment(Align::Right);
        v.setDisplayFormat("#,0.00;(#,0.00)");
        Band& f = r.pageFooter();
        f.setHeight(6);
        f.addLine("regua", 0, 0, 132);
        auto& nofm = f.add<SystemVariable>("pagina");
        nofm.setVariableType(SystemVariable::Type::PageNofM);
        nofm.setGeometry(90, 1, 42, 4);
        nofm.setAlignment(Align::Right);
    }

    QTemporaryDir dir;
    std::unique_ptr<MemoryPipeline> data;
    Report r;
};

TEST_F(PdfReport, TheFileHoldsTheExpectedTextsOnTheExpectedPages) {
    const QString file = dir.filePath("saida.pdf");
    PdfDevice device(file);
    r.run(device);
    ASSERT_TRUE(QFile::exists(file));
    const int pages = pdfPages(file);
    ASSERT_GE(pages, 3);
    for (int p = 1; p <= pages; ++p) {
        const QString text = pdftotext(file, p);
        EXPECT_TRUE(text.contains("Demonstrativo  Financeiro (Regime Competência)") ||
                    text.contains("Demonstrativo Financeiro (Regime Competência)"))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString("Página %1 de %2").arg(p).arg(pages))) << text.toStdString();
        EXPECT_TRUE(text.contains("Incluir Objetos Filhos"));
    }
    const QString first = pdftotext(file, 1);
    EXPECT_TRUE(first.contains("Conta 1"));
    EXPECT_TRUE(first.contains("Lançamento nº 1 "));
    EXPECT_TRUE(first.contains("1.000,50"));
    EXPECT_TRUE(first.contains("(1.001,50)"));
    const QString last = pdftotext(file, pages);
    EXPECT_TRUE(last.contains("Lançamento nº 60"));
    EXPECT_FALSE(last.contains("Lançamento nº 1 "));
    // Conta 3: rows 41..60, ten positive and ten negative: 10 * -1 net.
    EXPECT_TRUE(last.contains("(10,00)"));
}

TEST_F(PdfReport, BookmarksOpenThePageWhereEachGroupBeginsAndTheFileSaysWhatItIs) {
    Group& conta = *r.findGroup("conta");
    conta.setOutlineFields({"CONTA"});
    conta.setOutlineTotals({"soma"});
    r.properties() = {"Demonstrativo  Financeiro (Regime Competência)", "Período: 01/01/2024 a 31/01/2024",
                      "Comércio Açaí & Cia", "demonstrativo"};
    const QString file = dir.filePath("marcadores.pdf");
    PdfDevice device(file);
    r.run(device);

    const std::vector<PdfBookmark> outline = readPdfOutline(file);
    ASSERT_EQ(outline.size(), 3u);
    const int pages = pdfPages(file);
    for (int i = 0; i < 3; ++i) {
        const QString title = QString("Conta %1").arg(i + 1);
        EXPECT_EQ(outline[i].title, title);
        EXPECT_EQ(outline[i].level, 0);
        int first = 0;
        for (int p = 1; p <= pages && !first; ++p)
            if (pdftotext(file, p).contains(title)) first = p;
        EXPECT_EQ(outline[i].page, first) << title.toStdString();
    }
    EXPECT_GT(outline[2].page, 1);

    const QMap<QString, QString> info = readPdfInfo(file);
    EXPECT_EQ(info["Title"], "Demonstrativo  Financeiro (Regime Competência)");
    EXPECT_EQ(info["Subject"], "Período: 01/01/2024 a 31/01/2024");
    EXPECT_EQ(info["Author"], "Comércio Açaí & Cia");
    EXPECT_EQ(info["Creator"], "demonstrativo");
}

TEST_F(PdfReport, APageTotalWiderThanItsBoxIsDrawnSmallerInsideIt) {
    // "Página 3 de 3" does not fit 12 mm at 8 points: it is drawn smaller, ending at the box's edge.
    auto& nofm = r.element<SystemVariable>("pagina");
    nofm.setFont("Arial", 8);
    nofm.setGeometry(120, 1, 12, 4);
    const QString file = dir.filePath("pagina.pdf");
    PdfDevice device(file);
    device.setCompressionLevel(0);
    r.run(device);
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QString bytes = QString::fromLatin1(pdf.readAll());
    // The page totals are forms of their own, drawn at the size at which the longest one fits 12 mm
    // (in the font's codes ASCII stands for itself, "á" for a byte of its own).
    const int pages = pdfPages(file);
    const double longest =
        r.fonts().metrics(r.fonts().intern(nofm.font())).width(QString("Página %1 de %1").arg(pages));
    ASSERT_GT(longest, 12.0);
    const QRegularExpression total(QStringLiteral("Td\\n/F(\\d+) ([0-9.]+) Tf\\n\\(P.gina \\d de \\d\\)Tj"));
    auto match = total.globalMatch(bytes);
    int forms = 0;
    while (match.hasNext()) {
        EXPECT_NEAR(match.next().captured(2).toDouble(), 8.0 * 12 / longest, 0.01);
        ++forms;
    }
    EXPECT_EQ(forms, pages);
    EXPECT_TRUE(pdftotext(file, 2).contains(QString("Página 2 de %1").arg(forms)));
}

TEST_F(PdfReport, AFailedRunLeavesNoFileAndKeepsAnEarlierOne) {
    const QString file = dir.filePath("saida.pdf");
    int rows = 0;
    r.detail().beforePrint = [&](FillContext&) {
        if (++rows == 45) throw core::Exception("falha no meio");
    };
    PdfDevice device(file);
    EXPECT_THROW(r.run(device), core::Exception);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);  // no temporary left either

    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("anterior");
    old.close();
    rows = 0;
    PdfDevice again(file);
    EXPECT_THROW(r.run(again), core::Exception);
    QFile check(file);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("anterior"));
}

TEST_F(PdfReport, AnUnwritableFileIsAClearFailure) {
    PdfDevice device(dir.filePath("sem/pasta/saida.pdf"));
    try {
        r.run(device);
        FAIL() << "no failure";
    } catch (const core::Exception& e) {
        EXPECT_TRUE(e.message().contains("sem/pasta/saida.pdf")) << e.message().toStdString();
    }
    EXPECT_FALSE(data->isOpen());
}

TEST_F(PdfReport, ThePrinterPrintsTheChosenPagesKnowingTheCount) {
    const QString file = dir.filePath("impresso.pdf");
    PrintOptions options;
    options.showDialog = false;
    options.fromPage = options.toPage = 2;
    options.outputFileName = file;
    PrinterDevice printer(options);
    r.run(printer);
    ASSERT_EQ(pdfPages(file), 1);
    const QString text = pdftotext(file, 1);
    report_test::CollectingDevice pages;
    const int count = r.run(pages);
    ASSERT_GE(count, 3);
    EXPECT_TRUE(text.contains(QString("Página 2 de %1").arg(count))) << text.toStdString();
    EXPECT_TRUE(text.contains(pages.texts(1).at(3))) << text.toStdString();  // a row of page 2
    EXPECT_FALSE(text.contains("Lançamento nº 1 "));
}

TEST_F(PdfReport, ThePrintDialogChoosesTheRangeOrCancels) {
    const QString file = dir.filePath("dialogo.pdf");
    PrintOptions options;
    options.showDialog = true;
    options.outputFileName = file;
    ui::ScriptedModalRunner runner;
    int maxPage = 0;
    runner.script = [&](QDialog& d) {
        auto& dialog = static_cast<QPrintDialog&>(d);
        maxPage = dialog.maxPage();  // the count is known before printing starts
        dialog.printer()->setPrintRange(QPrinter::PageRange);
        dialog.printer()->setFromTo(2, 3);
        return static_cast<int>(QDialog::Accepted);
    };
    ui::ScopedModalRunner scope(&runner);
    PrinterDevice printer(options);
    r.run(printer);
    ASSERT_EQ(runner.shown.size(), 1u);
    EXPECT_EQ(runner.shown[0], "PrintDialog1");
    report_test::CollectingDevice pages;
    EXPECT_EQ(maxPage, r.run(pages));
    ASSERT_EQ(pdfPages(file), 2);
    EXPECT_TRUE(pdftotext(file, 1).contains(QString("Página 2 de %1").arg(maxPage)));
    EXPECT_TRUE(pdftotext(file, 2).contains(QString("Página 3 de %1").arg(maxPage)));

    QFile::remove(file);
    runner.script = [](QDialog&) { return static_cast<int>(QDialog::Rejected); };
    PrinterDevice cancelled(options);
    r.run(cancelled);
    EXPECT_TRUE(cancelled.cancelled());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(data->isOpen());
}

TEST(PdfDevice, AMissingFileNameIsRefused) {
    Report r;
    PdfDevice device{QString()};
    EXPECT_THROW(r.run(device), core::FileError);
}

}  // namespace
