// The session's language reaches every text the module shows: the windows that are open and those
// opened later, their messages, the report's captions, the workbook's headings and Qt's own dialogs;
// a language without a catalogue shows the design language.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "data/shared_routines.h"
#include "forms/controls/numedit.h"
#include "forms/f_preview.h"
#include "forms/forms_test_support.h"
#include "platform/report/report.h"
#include "platform/ui/application.h"
#include "platform/ui/catalogue.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/language.h"
#include "statements/f_rdespesas.h"
#include "statements/f_rdespesas_emissao.h"

namespace {

class LanguageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        forms_test::ensureApp();
        ui::LanguageDispatcher::setMain(&dispatcher_);
        db_.exec(QStringLiteral(
            "INSERT INTO kavel_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'KAVEL TRANSPORTES')"));
        db_.exec(QStringLiteral("INSERT INTO kavel.empresas_permitidas VALUES (1)"));
        QSqlDatabase c = db_.connection();
        db::sqlite::setSessionCompany(c, 1);
        ui::app().setOnException([this](QObject*, const core::Exception& e) { failures << e.message(); });
    }
    void TearDown() override {
        ui::app().clearOnException();
        dispatcher_.setActiveLanguage(1);
        ui::LanguageDispatcher::setMain(nullptr);
    }

    ui::LanguageDispatcher dispatcher_;
    forms_test::HostDatabase db_;
    forms_test::ScriptedUi ui_;
    QStringList failures;
};

QString caption(TStatementWindow& w, const char* element) {
    return w.ppReport->element<report::Label>(QString::fromLatin1(element)).caption();
}

TEST_F(LanguageTest, TheModuleCarriesACatalogueForSpanishAndEnglish) {
    EXPECT_EQ(ui::Catalogue::languages(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(ui::Catalogue::locale(1).language(), QLocale::Portuguese);
    EXPECT_EQ(ui::Catalogue::locale(2).language(), QLocale::Spanish);
    EXPECT_EQ(ui::Catalogue::locale(3).language(), QLocale::English);
}

// An open window follows a switch at once, and a window opened later starts in the language:
// captions, labels, options, report headings, Qt's own texts.
TEST_F(LanguageTest, OpenAndLaterWindowsSpeakTheSessionsLanguage) {
    TF_RDespesas cash;
    cash.show();
    struct Expected {
        int language;
        const char* title;
        const char* visualiza;
        const char* opcoes;
        const char* detalharConta;
        const char* heading;
        const char* qtSaveAs;
    };
    const Expected cases[] = {
        {1, "Demonstrativo  Financeiro (Regime Caixa)", "&Visualiza", " Opções de Impressão ",
         "Detalhar por Conta Contábil", "Valor Total", "Salvar como"},
        {2, "Demostrativo  Financiero (Régimen de Caja)", "&Ver", " Opciones de Impresión ",
         "Detalle por Cuenta Contable", "Valor Total", "Guardar como"},
        {3, "Financial  Statement (Cash Basis)", "&View", " Print Options ", "Detail by Ledger Account",
         "Total Amount", "Save As"},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.language);
        dispatcher_.setActiveLanguage(e.language);
        TStatementWindow* windows[] = {&cash, nullptr};
        TF_RDespesas later;
        windows[1] = &later;
        for (TStatementWindow* w : windows) {
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(e.title));
            EXPECT_EQ(w->B_Visualiza->text(), QString::fromUtf8(e.visualiza));
            EXPECT_EQ(w->GroupBox1->title(), QString::fromUtf8(e.opcoes));
            EXPECT_EQ(w->CheckBox3->text(), QString::fromUtf8(e.detalharConta));
            TranslateStatementReport(*w->ppReport, StatementKind::Cash);
            EXPECT_EQ(caption(*w, "ppLabel6"), QString::fromUtf8(e.heading));
            EXPECT_EQ(caption(*w, "ppLabel1"), QString::fromUtf8(e.title));
        }
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QString::fromUtf8(e.qtSaveAs));
    }
}

// A window's own messages and the standard captions and buttons of the boxes follow the language.
TEST_F(LanguageTest, MessagesAndMessageBoxesSpeakTheSessionsLanguage) {
    const std::tuple<int, const char*, const char*, QStringList> cases[] = {
        {1, "A data final deve ser maior que a data inicial.", "Aviso", {"&Sim", "&Não"}},
        {2, "La fecha final debe ser mayor que la fecha inicial.", "Advertencia", {"&Sí", "&No"}},
        {3, "The end date must be later than the start date.", "Warning", {"&Yes", "&No"}},
    };
    for (const auto& [language, message, title, buttons] : cases) {
        SCOPED_TRACE(language);
        dispatcher_.setActiveLanguage(language);
        TF_RDespesas w;
        w.show();
        w.AdrockDateTimeEdit1->setText(QStringLiteral("02/01/2024"));
        w.AdrockDateTimeEdit2->setText(QStringLiteral("01/01/2024"));
        ui_.dialogs.shown.clear();
        ui::app().guard(&w, [&] { w.ResolveFilter(); });
        ASSERT_EQ(ui_.dialogs.shown.size(), 1u);
        EXPECT_EQ(ui_.dialogs.shown[0].text, QString::fromUtf8(message));

        const auto box =
            ui::DesktopDialogs::build(QStringLiteral("?"), ui::MsgType::Warning, ui::mbYes | ui::mbNo);
        EXPECT_EQ(box->windowTitle(), QString::fromUtf8(title));
        QStringList shown;
        for (QAbstractButton* b : box->buttons()) shown << b->text();
        shown.sort();
        QStringList expected = buttons;
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
}

// The company list's entry for every company, and the name the listing gives it, are module texts.
TEST_F(LanguageTest, EveryCompanyIsNamedInTheSessionsLanguage) {
    for (const auto& [language, todas] : {std::pair{1, "<Todas>"}, {2, "<Todas>"}, {3, "<All>"}}) {
        SCOPED_TRACE(language);
        dispatcher_.setActiveLanguage(language);
        TF_RDespesas w;
        w.show();
        QApplication::processEvents();
        const int all = w.DBLookupComboBox1->findData(0);
        ASSERT_GE(all, 0);
        EXPECT_EQ(w.DBLookupComboBox1->itemText(all), QString::fromUtf8(todas));
        EXPECT_EQ(GetNomeEmpresa(0), QString::fromUtf8(todas));
    }
}

// A number without a catalogue shows the design language, as the dispatcher takes any number.
TEST_F(LanguageTest, ALanguageWithoutACatalogueShowsTheDesignLanguage) {
    dispatcher_.setActiveLanguage(3);
    TF_RDespesasEmissao w;
    EXPECT_EQ(w.btn_ExportarExcel->text(), QStringLiteral("&Export Excel"));
    dispatcher_.setActiveLanguage(9);
    EXPECT_EQ(w.btn_ExportarExcel->text(), QStringLiteral("&Exportar Excel"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Demonstrativo  Financeiro (Regime Competência)"));
    EXPECT_EQ(ui::messageTexts().warning, QStringLiteral("Aviso"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Salvar como"));
}

}  // namespace
