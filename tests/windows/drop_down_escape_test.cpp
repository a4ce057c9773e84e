// Esc pressed in an open drop-down list closes that list and nothing else, in every window of the
// module that has one: the window stays open.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>

#include "forms/f_preview.h"
#include "forms/forms_test_support.h"
#include "forms/relatorio_exportar.h"
#include "search/pesquisa_global5.h"
#include "statements/f_rdespesas.h"
#include "statements/f_rdespesas_emissao.h"

namespace {

// Opens the list of a shown window's combo box with Alt+Down, presses Esc in it and checks that
// the list closed and the window did not.
void expectEscapeClosesOnlyTheList(QWidget& window, QComboBox* combo, const char* what) {
    SCOPED_TRACE(what);
    QApplication::setActiveWindow(&window);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(window.isVisible());
}

class DropDownEscape : public ::testing::Test {
  protected:
    void SetUp() override {
        forms_test::ensureApp();
        db_.exec(QStringLiteral(
            "INSERT INTO kavel_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'KAVEL TRANSPORTES')"));
        db_.exec(QStringLiteral("INSERT INTO kavel.empresas_permitidas VALUES (1)"));
        QSqlDatabase c = db_.connection();
        db::sqlite::setSessionCompany(c, 1);
        db_.exec(
            QStringLiteral("INSERT INTO kavel_ger.grupo_empenho VALUES (1, 'DESPESAS'), (2, 'RECEITAS')"));
    }
    forms_test::HostDatabase db_;
    forms_test::ScriptedUi ui_;
};

TEST_F(DropDownEscape, EveryWindowWithADropDownKeepsEscForTheOpenList) {
    TF_RDespesas cash;
    cash.show();
    expectEscapeClosesOnlyTheList(cash, cash.DBLookupComboBox1, "cash window, companies");
    TF_RDespesasEmissao accrual;
    accrual.show();
    expectEscapeClosesOnlyTheList(accrual, accrual.DBLookupComboBox1, "accrual window, companies");

    TF_Preview preview;
    preview.show();
    expectEscapeClosesOnlyTheList(preview, preview.ComboBox1, "preview, zoom");

    TF_RelatorioExportar exportar;
    exportar.show();
    expectEscapeClosesOnlyTheList(exportar, exportar.cxComboFormaExportar, "export dialog, format");

    TF_PesquisaGlobal5 search;
    bool checked = false;
    ui_.runner.script = [&](QDialog& d) {
        checked = true;
        expectEscapeClosesOnlyTheList(d, search.ComboBox1, "search, fields");
        expectEscapeClosesOnlyTheList(d, search.ComboBox2, "search, operators");
        return int(QDialog::Rejected);
    };
    search.Open(QStringLiteral("SELECT descricao \"Descrição\", codigo_grupo_empenho \"Código\" FROM "
                               "KAVEL_GER.grupo_empenho"),
                2, 1, 1, pgWordSearch, QStringLiteral("Descrição"));
    EXPECT_TRUE(checked);
}

}  // namespace
