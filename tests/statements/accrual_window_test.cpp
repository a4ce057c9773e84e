// The accrual statement window: what its panel, header and footer do differently from the cash
// window, the account line of the by-account mode, and the spreadsheet export.

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "forms/controls/numedit.h"
#include "host/statement_windows.h"
#include "platform/core/datetime.h"
#include "platform/db/query.h"
#include "platform/report/page.h"
#include "platform/report/report.h"
#include "platform/ui/application.h"
#include "search/pesquisa_global5.h"
#include "statement_window_fixture.h"
#include "statements/f_rdespesas_emissao.h"

using statement_test::PageCollector;
using statement_test::StatementWindowTest;

namespace {

const QString kTitulo = QStringLiteral("Demonstrativo  Financeiro (Regime Competência)");

class AccrualWindowTest : public StatementWindowTest {
  protected:
    AccrualWindowTest() : StatementWindowTest(StatementKind::Accrual) {}

    void SetUp() override {
        StatementWindowTest::SetUp();
        twoGroupsOfJanuary();
    }

    TF_RDespesasEmissao& window() { return *static_cast<TF_RDespesasEmissao*>(w); }

    PageCollector run(bool conta, bool lancamentos) {
        w->CheckBox3->setChecked(conta);
        w->CheckBox4->setChecked(lancamentos);
        PageCollector pages;
        EXPECT_TRUE(runReport(pages)) << failures.join("; ").toStdString();
        return pages;
    }

    // The texts printed on the line of each item with text t, left to right.
    static std::vector<QStringList> linesOf(const PageCollector& pages, const QString& t) {
        std::vector<QStringList> lines;
        for (const report::Page& p : pages.pages)
            for (const report::Item& item : p.items) {
                if (item.kind != report::ItemKind::Text || p.textOf(item) != t) continue;
                std::vector<std::pair<double, QString>> onLine;
                for (const report::Item& other : p.items) {
                    if (std::abs(other.y - item.y) >= 0.5) continue;
                    if (other.kind == report::ItemKind::Text)
                        onLine.emplace_back(other.x, p.textOf(other).toString());
                    else if (other.kind == report::ItemKind::PageTotal)
                        onLine.emplace_back(other.x, report::pageTotalText(p, other, pages.pageCount));
                }
                std::sort(onLine.begin(), onLine.end());
                QStringList texts;
                for (const auto& [x, text] : onLine) texts << text;
                lines.push_back(texts);
            }
        return lines;
    }
};

TEST_F(AccrualWindowTest, PanelStartsAtTheServerDateAndUsesThisWindowsWording) {
    // The fixture's period was typed after the show; a new window shows the server's date.
    TF_RDespesasEmissao fresh;
    fresh.show();
    QApplication::processEvents();
    double inicio = 0, fim = 0;
    ASSERT_TRUE(fresh.periodStart(&inicio));
    ASSERT_TRUE(fresh.periodEnd(&fim));
    EXPECT_EQ(std::floor(inicio), std::floor(core::nowDateTime()));
    EXPECT_EQ(std::floor(fim), std::floor(core::nowDateTime()));
    EXPECT_EQ(fresh.windowTitle(), kTitulo);
    EXPECT_EQ(fresh.size(), QSize(488, 403));
    EXPECT_EQ(fresh.btn_ExportarExcel->text(), "&Exportar Excel");
    EXPECT_EQ(fresh.btn_ExportarExcel->size(), QSize(100, 26));
    EXPECT_GT(fresh.btn_ExportarExcel->x(), fresh.B_Sair->x());

    const std::pair<int, const char*> refused[] = {
        {99, "Conta contábil inexistente!!"},
        {30, "Conta contábil Desativada !!"},
        {40, "Conta Contábil não ativada para Financeiro!!"},  // the same in both windows
    };
    for (const auto& [account, box] : refused) {
        SCOPED_TRACE(account);
        ui.dialogs.shown.clear();
        w->NumEdit2->setValue(account);
        ui::app().guard(w, [&] { w->NumEdit2Exit(); });
        EXPECT_EQ(boxTexts(), QStringList{QString::fromUtf8(box)});
    }
}

TEST_F(AccrualWindowTest, PanelPlacesTheCostObjectsFirstAndTabFollows) {
    EXPECT_EQ(w->NumEdit1->pos(), QPoint(104, 166));
    EXPECT_EQ(w->Memo1->geometry(), QRect(104, 67, 82, 73));
    EXPECT_EQ(w->ckObjetosFilhos->pos(), QPoint(104, 144));
    EXPECT_EQ(w->GroupBox1->geometry(), QRect(19, 259, 196, 129));
    EXPECT_EQ(w->CheckBox3->text(), "Detalhar por Conta");
    EXPECT_EQ(w->memDesconsideraContas, nullptr);

    w->activateWindow();
    w->DBLookupComboBox1->setFocus();
    const QList<QWidget*> expected = {w->AdrockDateTimeEdit1,
                                      w->AdrockDateTimeEdit2,
                                      w->Memo1,
                                      w->ckObjetosFilhos,
                                      w->NumEdit1,
                                      w->NumEdit2,
                                      w->CheckBox3,
                                      w->CheckBox4,
                                      w->rbtnReceitas};
    for (QWidget* next : expected) {
        QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(w->focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(AccrualWindowTest, F3InTheCostObjectListOpensItsSearch) {
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5();
    QStringList sqls;
    ui.runner.script = [&](QDialog& d) -> int {
        auto* s = qobject_cast<TF_PesquisaGlobal5*>(&d);
        if (!s) return QDialog::Rejected;
        sqls << s->Query->sql().text();
        s->DBGrid1->setCurrentIndex(s->DBGrid1->model()->index(2, 0));  // PRODUCAO
        s->B_OK->click();
        return d.result();
    };
    w->Memo1->setFocus();
    QTest::keyClick(w->Memo1, Qt::Key_F3);
    ASSERT_EQ(sqls.size(), 1);
    EXPECT_TRUE(sqls[0].contains("objeto_custo", Qt::CaseInsensitive)) << sqls[0].toStdString();
    EXPECT_EQ(w->Memo1->toPlainText(), "200");
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
    delete F_PesquisaGlobal5;
    F_PesquisaGlobal5 = nullptr;
}

TEST_F(AccrualWindowTest, HeaderPairsFixedCaptionsWithBareValuesAndMarksEveryOption) {
    w->NumEdit1->setValue(1);
    w->rbtnCusto->setChecked(true);
    w->rbtnAtivo->setChecked(false);
    w->ckObjetosFilhos->setChecked(true);
    const PageCollector pages = run(true, false);
    const QStringList texts = pages.texts();
    for (const char* expected :
         {"Empresa:", "( 01) KAVEL TRANSPORTES", "Período:", "01/01/2024 a 31/01/2024",
          "Grupo:", "DESPESAS OPERACIONAIS", "Conta Contábil:", "Objeto de Custo:", "<Todos>", "FIN074"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(w->ppReport->element<report::Label>("ppLabel16").caption(), w->Label6->text());
    EXPECT_EQ(w->ppReport->findElement("ppDesconsideraConta"), nullptr);

    const std::pair<const char*, QCheckBox*> marks[] = {{"ppObjetosFilhos", w->ckObjetosFilhos},
                                                        {"ppDetalharConta", w->CheckBox3},
                                                        {"ppDetalharLancamentos", w->CheckBox4},
                                                        {"ppReceitas", w->rbtnReceitas},
                                                        {"ppDespesas", w->rbtnDespesas},
                                                        {"ppCusto", w->rbtnCusto},
                                                        {"ppAtivo", w->rbtnAtivo},
                                                        {"ppPassivo", w->rbtnPassivo}};
    for (const auto& [name, box] : marks)
        EXPECT_EQ(w->ppReport->element<report::CheckMark>(QString::fromLatin1(name)).isChecked(),
                  box->isChecked())
            << name;
}

TEST_F(AccrualWindowTest, FooterNamesTheUserAloneTheMinuteOfPrintingAndThePageNumberWithoutCount) {
    const PageCollector pages = run(true, true);
    ASSERT_EQ(pages.pages.size(), 1u);
    const std::vector<QStringList> footer = linesOf(pages, "VELTRANO Software");
    ASSERT_EQ(footer.size(), 1u);
    const QStringList& line = footer[0];
    ASSERT_EQ(line.size(), 7) << line.join(" | ").toStdString();
    EXPECT_EQ(line[1], "Usuário:");
    EXPECT_EQ(line[2], "FINANCEIRO");
    EXPECT_EQ(line[3], "Emissão:");
    EXPECT_TRUE(QRegularExpression("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$").match(line[4]).hasMatch())
        << line[4].toStdString();
    EXPECT_EQ(line[5], "Página:");
    EXPECT_EQ(line[6], "1");
}

TEST_F(AccrualWindowTest, ByAccountPrintsTheAccountOnEachCostObjectLineAndOtherModesDoNot) {
    const PageCollector byAccount = run(true, false);
    QStringList accounts;
    for (const QStringList& line : linesOf(byAccount, "Conta:")) {
        const qsizetype at = line.indexOf("Conta:");
        ASSERT_LT(at + 1, line.size());
        accounts << line[at + 1];
    }
    // 10: cost objects 100 and 200; 11: 100 and none; 20: 300.
    EXPECT_EQ(accounts, QStringList({"10", "10", "11", "11", "20"}));
    for (const auto& [conta, lancamentos] : {std::pair{true, true}, {false, true}, {false, false}})
        EXPECT_TRUE(linesOf(run(conta, lancamentos), "Conta:").empty()) << conta << lancamentos;
}

TEST_F(AccrualWindowTest, TheHostsEntryOpensANewWindowEachTimeAndAModalOneIsGoneAfterwards) {
    OpenAccrualStatement(false);
    const QPointer<TF_RDespesasEmissao> first = F_RDespesasEmissao;
    OpenAccrualStatement(false);
    const QPointer<TF_RDespesasEmissao> second = F_RDespesasEmissao;
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    double inicio = 0;
    EXPECT_TRUE(second->periodStart(&inicio)) << "shown: the period starts at the server's date";

    int modals = 0;
    ui.runner.script = [&](QDialog& d) {
        ++modals;
        EXPECT_EQ(&d, F_RDespesasEmissao);
        return int(QDialog::Rejected);
    };
    OpenAccrualStatement(true);
    EXPECT_EQ(modals, 1);
    EXPECT_EQ(F_RDespesasEmissao, nullptr) << "the modal window was destroyed when it closed";
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
    delete first.data();
    delete second.data();
}

// The export: a temporary folder as the user's choice, the file dialog answered by typing a name.
class AccrualExportTest : public AccrualWindowTest {
  protected:
    void SetUp() override {
        AccrualWindowTest::SetUp();
        opened.clear();
        previousOpener = TF_Print_Form5::spreadsheetOpener;
        TF_Print_Form5::spreadsheetOpener = [this](const QString& file) {
            opened << file;
            return openerWorks;
        };
    }
    void TearDown() override {
        TF_Print_Form5::spreadsheetOpener = previousOpener;
        AccrualWindowTest::TearDown();
    }

    // Clicks the button; the file dialog gets `name` typed (empty: cancelled).
    void exportAs(const QString& name) {
        proposed.clear();
        ui.runner.script = [&](QDialog& d) -> int {
            auto* files = qobject_cast<QFileDialog*>(&d);
            if (!files || name.isEmpty()) return QDialog::Rejected;
            auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!edit) return QDialog::Rejected;
            proposed = edit->text();
            files->setDirectory(dir.path());
            edit->setText(name);
            return QDialog::Accepted;
        };
        QTest::mouseClick(window().btn_ExportarExcel, Qt::LeftButton);
    }

    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    // The cells of the first worksheet: reference -> (inline text or number as written, is a number).
    struct Cell {
        QString value;
        bool number = false;
    };
    static std::map<QString, Cell> cells(const QString& file) {
        QProcess unzip;
        unzip.start("unzip", {"-p", file, "xl/worksheets/sheet1.xml"});
        EXPECT_TRUE(unzip.waitForFinished(10000));
        const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
        static const QRegularExpression cell(
            "<c r=\"([A-Z]+\\d+)\"(?: s=\"\\d+\")?( "
            "t=\"\\w+\")?>(?:<v>([^<]*)</v>|<is><t[^>]*>([^<]*)</t></is>)</c>");
        std::map<QString, Cell> found;
        for (auto it = cell.globalMatch(xml); it.hasNext();) {
            const auto m = it.next();
            found[m.captured(1)] =
                m.captured(2).isEmpty() ? Cell{m.captured(3), true} : Cell{m.captured(4), false};
        }
        return found;
    }

    QTemporaryDir dir;
    QStringList opened;
    bool openerWorks = true;
    QString proposed;
    std::function<bool(const QString&)> previousOpener;
};

TEST_F(AccrualExportTest, ANameWithoutExtensionGetsXlsxForTheCheckTheWritingAndTheOpening) {
    ui.dialogs.answers = {ui::mrYes};  // open it
    exportAs("balanco");
    EXPECT_EQ(proposed, kTitulo);
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
    ASSERT_EQ(ui.dialogs.shown.size(), 1u) << boxTexts().join("; ").toStdString();
    EXPECT_EQ(ui.dialogs.shown[0].text, "Exportação concluída! \r\nDeseja visualizar a planilha?");
    EXPECT_EQ(ui.dialogs.shown[0].caption, ".:: Processo Concluído ::.");
    EXPECT_EQ(files(), QStringList{"balanco.xlsx"});
    EXPECT_EQ(opened, QStringList{dir.filePath("balanco.xlsx")});

    const auto sheet = cells(dir.filePath("balanco.xlsx"));
    ASSERT_TRUE(sheet.count("A1"));
    EXPECT_EQ(sheet.at("A1").value, kTitulo);
    const QStringList headings = {"Empresa",
                                  "Data",
                                  "Chave",
                                  "Documento",
                                  "Cód. Conta Contábil",
                                  "Detalhe Conta Contábil",
                                  "Objeto de Custos",
                                  "Descrição",
                                  "Valor Débito",
                                  "Valor Crédito",
                                  "Valor Total",
                                  "Grupo"};
    for (int i = 0; i < headings.size(); ++i) {
        const QString ref = QString(QChar('A' + i)) + "2";
        ASSERT_TRUE(sheet.count(ref)) << ref.toStdString();
        EXPECT_EQ(sheet.at(ref).value, headings[i]);
    }
    // One line per movement (six) in the statement's order; amounts are numbers, a zero included.
    EXPECT_TRUE(sheet.count("A8"));
    EXPECT_FALSE(sheet.count("A9"));
    EXPECT_EQ(sheet.at("C3").value, "1");  // the first movement's key
    EXPECT_TRUE(sheet.at("C3").number);
    EXPECT_TRUE(sheet.at("B3").number) << "the date is a date value";
    EXPECT_EQ(sheet.at("I3").value, "100");
    EXPECT_TRUE(sheet.at("I3").number);
    EXPECT_EQ(sheet.at("J3").value, "0");
    EXPECT_TRUE(sheet.at("J3").number);
    EXPECT_EQ(sheet.at("K4").value, "50.25");
    EXPECT_EQ(sheet.at("G3").value, "100 - ADMINISTRACAO");
    EXPECT_EQ(sheet.at("L3").value, "1 - DESPESAS OPERACIONAIS");
}

TEST_F(AccrualExportTest, StopsWithoutAFileWhenThereIsNothingToWriteOrTheUserKeepsTheOldOne) {
    // No movement in the period: the box, no file dialog, no file.
    setPeriod("01/02/2024", "28/02/2024");
    int dialogsShown = 0;
    ui.runner.script = [&](QDialog&) {
        ++dialogsShown;
        return int(QDialog::Rejected);
    };
    QTest::mouseClick(window().btn_ExportarExcel, Qt::LeftButton);
    EXPECT_EQ(boxTexts(), QStringList{"Atenção: Não existe dados para exportação.!"});
    EXPECT_EQ(dialogsShown, 0);
    EXPECT_TRUE(files().isEmpty());

    // A period the wrong way round stops before the file dialog as well.
    ui.dialogs.shown.clear();
    setPeriod("31/01/2024", "01/01/2024");
    QTest::mouseClick(window().btn_ExportarExcel, Qt::LeftButton);
    EXPECT_EQ(boxTexts(), QStringList{"A data final deve ser maior que a data inicial."});
    EXPECT_EQ(dialogsShown, 0);

    // An existing file the user does not want replaced stays as it was.
    setPeriod("01/01/2024", "31/01/2024");
    {
        QFile old(dir.filePath("balanco.xlsx"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("planilha anterior");
    }
    ui.dialogs.shown.clear();
    ui.dialogs.answers = {ui::mrNo};
    exportAs("balanco");
    EXPECT_EQ(boxTexts(),
              QStringList{"O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"});
    QFile old(dir.filePath("balanco.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("planilha anterior"));
    EXPECT_EQ(files(), QStringList{"balanco.xlsx"});

    // A cancelled file dialog ends quietly.
    ui.dialogs.shown.clear();
    exportAs(QString());
    EXPECT_TRUE(ui.dialogs.shown.empty());
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
    EXPECT_TRUE(opened.isEmpty());
}

// Every toolbar command has a mnemonic of its own, and Alt with its letter runs it from the
// keyboard: the export, like the report commands, needs no mouse.
TEST_F(AccrualExportTest, EveryCommandHasAMnemonicAndAltWithItsLetterRunsIt) {
    QStringList letters;
    for (QToolButton* b : window().ToolBar1->findChildren<QToolButton*>()) {
        if (!b->isVisibleTo(w)) continue;
        const QString text = b->text();
        const int amp = text.indexOf(QLatin1Char('&'));
        ASSERT_GE(amp, 0) << text.toStdString();
        letters << text.mid(amp + 1, 1).toLower();
    }
    EXPECT_EQ(letters.size(), 4);
    EXPECT_EQ(QSet<QString>(letters.begin(), letters.end()).size(), letters.size())
        << letters.join(",").toStdString();

    QStringList dialogs;
    ui.runner.script = [&](QDialog& d) -> int {
        dialogs << d.objectName();
        return QDialog::Rejected;
    };
    w->activateWindow();
    w->Memo1->setFocus();
    QTest::keyClick(w->Memo1, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(dialogs, QStringList{"SaveDialog1"});
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

TEST_F(AccrualExportTest, AFileThatCannotBeWrittenOrOpenedEndsInItsWarning) {
    exportAs("pasta/que/nao/existe");
    ASSERT_EQ(ui.dialogs.shown.size(), 1u);
    const QString warning = ui.dialogs.shown[0].text;
    EXPECT_TRUE(
        warning.startsWith("Atenção: Ocorreu um erro ao gerar a exportação da planinha para o Excel, "
                           "verifique.!\r\nMensagem de erro: "))
        << warning.toStdString();
    EXPECT_TRUE(warning.contains("pasta/que/nao/existe.xlsx")) << warning.toStdString();
    EXPECT_TRUE(warning.endsWith("\r\nDetalhes do erro: "));
    EXPECT_EQ(ui.dialogs.shown[0].type, ui::MsgType::Warning);
    EXPECT_TRUE(files().isEmpty());

    // Written, but no program takes it.
    ui.dialogs.shown.clear();
    openerWorks = false;
    ui.dialogs.answers = {ui::mrYes};
    exportAs("balanco.xlsx");
    EXPECT_EQ(files(), QStringList{"balanco.xlsx"}) << "a name with the extension keeps it";
    ASSERT_EQ(ui.dialogs.shown.size(), 2u);
    EXPECT_EQ(ui.dialogs.shown[1].text,
              "Não foi possível iniciar o  LibreOffice Calc.\r\nVerifique se algum destes softwares estão "
              "instalado!");
    EXPECT_EQ(ui.dialogs.shown[1].caption, ".:: Advertência ::.");
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

}  // namespace
