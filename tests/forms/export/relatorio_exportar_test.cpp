#include "forms/relatorio_exportar.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "export_test_support.h"
#include "forms/print_form5.h"
#include "platform/db/query.h"

namespace {

using namespace export_test;

class ExportDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        db_.exec(QStringLiteral("CREATE TABLE movimento (descricao VARCHAR(40), valor NUMBER(15,2))"));
        db_.exec(QStringLiteral("INSERT INTO movimento VALUES ('Aluguel', 10.25)"));
        query_.setDatabaseName(QStringLiteral("Data_Base"));
        query_.sql().setText(QStringLiteral("SELECT descricao, valor FROM movimento"));
        query_.open();
    }

    // Opens the dialog through the print form and runs the steps while it is shown.
    void withDialog(const std::function<void(TF_RelatorioExportar&)>& steps) {
        bool shown = false;
        ui_.runner.script = [&](QDialog& d) {
            auto* dialog = qobject_cast<TF_RelatorioExportar*>(&d);
            if (!dialog) return otherDialog ? otherDialog(d) : static_cast<int>(QDialog::Rejected);
            shown = true;
            EXPECT_EQ(dialog->Q_Registro, &query_);
            EXPECT_EQ(dialog->ppRelatorio, &report_.report);
            EXPECT_EQ(dialog->NumeroTotalColunas, 7);
            steps(*dialog);
            return static_cast<int>(QDialog::Rejected);
        };
        form_.exportar_relatorio(query_, report_.report, 7);
        EXPECT_TRUE(shown);
    }

    // Answers the modal windows the export dialog opens.
    std::function<int(QDialog&)> otherDialog;

    static void save(TF_RelatorioExportar& d) { QTest::mouseClick(d.B_Localiza, Qt::LeftButton); }
    QStringList files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

    QApplication& app_ = forms_test::ensureApp();
    forms_test::ScriptedUi ui_;
    forms_test::HostDatabase db_;
    OpenerSpy opener_;
    QTemporaryDir dir_;
    db::Query query_;
    SmallReport report_;
    TF_Print_Form5 form_;
};

TEST_F(ExportDialog, ShowsItsControlsWithExcelChosen) {
    withDialog([](TF_RelatorioExportar& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Exportar"));
        EXPECT_EQ(d.B_Localiza->text(), QStringLiteral("&Salvar"));
        EXPECT_FALSE(d.b_detalhe->isVisible());
        EXPECT_FALSE(d.b_imprime->isVisible());
        ASSERT_EQ(d.cxComboFormaExportar->count(), 2);
        EXPECT_EQ(d.cxComboFormaExportar->itemText(0), QStringLiteral("Excel"));
        EXPECT_EQ(d.cxComboFormaExportar->itemText(1), QStringLiteral("PDF"));
        EXPECT_EQ(d.cxComboFormaExportar->currentText(), QStringLiteral("Excel"));
        EXPECT_EQ(d.SaveDialog1->defaultSuffix(), QStringLiteral("xlsx"));
        ASSERT_NE(d.F_Print_Form5, nullptr);
        EXPECT_FALSE(d.F_Print_Form5->isVisible());
    });
}

// Esc in the open format list closes the list and leaves the dialog open; Esc then closes it.
TEST_F(ExportDialog, EscapeInTheOpenFormatListClosesOnlyTheList) {
    withDialog([](TF_RelatorioExportar& d) {
        QApplication::setActiveWindow(&d);
        d.cxComboFormaExportar->setFocus();
        QTest::keyClick(d.cxComboFormaExportar, Qt::Key_Down, Qt::AltModifier);
        QWidget* list = QApplication::activePopupWidget();
        ASSERT_NE(list, nullptr);
        QTest::keyClick(list->focusWidget() ? list->focusWidget() : list, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(d.isVisible());
        QTest::keyClick(d.cxComboFormaExportar, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
}

TEST_F(ExportDialog, SavingWithAnEmptyPathShowsTheMessageAndWritesNothing) {
    for (const QString& format : {QStringLiteral("Excel"), QStringLiteral("PDF")}) {
        ui_.dialogs.shown.clear();
        withDialog([&](TF_RelatorioExportar& d) {
            d.cxComboFormaExportar->setCurrentText(format);
            d.cxComboFormaExportar->setFocus();
            save(d);
            ASSERT_EQ(ui_.dialogs.shown.size(), 1u) << format.toStdString();
            EXPECT_EQ(
                ui_.dialogs.shown[0].text,
                QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"));
            EXPECT_EQ(ui_.dialogs.shown[0].type, ui::MsgType::Information);
            EXPECT_TRUE(d.caminho->hasFocus());
        });
        EXPECT_TRUE(files().isEmpty());
    }
}

TEST_F(ExportDialog, AFileChosenAsXlsxAndSwitchedToPdfGetsThePdfSuffix) {
    const QString chosen = dir_.filePath(QStringLiteral("relatorio.xlsx"));
    withDialog([&](TF_RelatorioExportar& d) {
        otherDialog = [&](QDialog& fileDialog) {
            EXPECT_EQ(&fileDialog, d.SaveDialog1);
            auto& files = static_cast<QFileDialog&>(fileDialog);
            // Typed as the user does: the folder, then the name in the name field.
            files.setDirectory(dir_.path());
            auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            EXPECT_NE(name, nullptr);
            if (name) name->setText(QStringLiteral("relatorio.xlsx"));
            return static_cast<int>(QDialog::Accepted);
        };
        QTest::mouseClick(d.b_arquivo, Qt::LeftButton);
        EXPECT_EQ(d.caminho->text(), chosen);
        d.cxComboFormaExportar->setCurrentText(QStringLiteral("PDF"));
        save(d);
    });
    ASSERT_EQ(ui_.dialogs.shown.size(), 1u);
    EXPECT_EQ(ui_.dialogs.shown[0].text, QStringLiteral("Relatório exportado com sucesso"));
    EXPECT_EQ(files(), QStringList{QStringLiteral("relatorio.xlsx.pdf")});
    EXPECT_TRUE(isPdf(chosen + QStringLiteral(".pdf")));
}

TEST_F(ExportDialog, SavingTwiceToTheSamePdfAsksTheSecondTimeAndTheDialogStaysOpen) {
    const QString path = dir_.filePath(QStringLiteral("saida"));
    ui_.dialogs.answers = {ui::mrOk, ui::mrNo};
    withDialog([&](TF_RelatorioExportar& d) {
        d.cxComboFormaExportar->setCurrentText(QStringLiteral("PDF"));
        d.caminho->setText(path);
        save(d);
        ASSERT_EQ(ui_.dialogs.shown.size(), 1u);
        EXPECT_EQ(ui_.dialogs.shown[0].text, QStringLiteral("Relatório exportado com sucesso"));
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open after a save";
        const QByteArray first = fileContents(path + QStringLiteral(".pdf"));

        save(d);
        ASSERT_EQ(ui_.dialogs.shown.size(), 2u) << "No shows no success message";
        EXPECT_EQ(
            ui_.dialogs.shown[1].text,
            QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"));
        EXPECT_EQ(fileContents(path + QStringLiteral(".pdf")), first);
    });
}

TEST_F(ExportDialog, ExcelSavesTheQueryRowsToThePathAsTyped) {
    const QString path = dir_.filePath(QStringLiteral("planilha.xlsx"));
    ui_.dialogs.answers = {ui::mrNo};
    withDialog([&](TF_RelatorioExportar& d) {
        d.caminho->setText(path);
        save(d);
    });
    ASSERT_EQ(ui_.dialogs.shown.size(), 1u);
    EXPECT_EQ(ui_.dialogs.shown[0].caption, QStringLiteral(".:: Processo Concluído ::."));
    EXPECT_EQ(files(), QStringList{QStringLiteral("planilha.xlsx")});
    EXPECT_EQ(numberCell(xlsxPart(path, QStringLiteral("xl/worksheets/sheet1.xml")), QStringLiteral("B2")),
              QStringLiteral("10.25"));
}

}  // namespace
