#include "forms/relatorio_exportar.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include "forms/print_form5.h"
#include "platform/core/error.h"
#include "platform/ui/application.h"
#include "platform/ui/catalogue.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modal.h"

TF_RelatorioExportar::TF_RelatorioExportar(QWidget* parent) : TF_Consult_Form5(parent) {
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    setWindowTitle(QStringLiteral("Exportar"));
    resize(489, 168);

    B_Localiza->setText(QStringLiteral("&Salvar"));
    B_Localiza->setToolTip(QStringLiteral("Salvar"));
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);
    b_grafico->setVisible(false);

    Label1 = new QLabel(QStringLiteral("Formato"), this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(16, 60, 50, 16);
    cxComboFormaExportar = new QComboBox(this);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->addItems({QStringLiteral("Excel"), QStringLiteral("PDF")});
    cxComboFormaExportar->setGeometry(72, 57, 145, 21);

    Label2 = new QLabel(QStringLiteral("Caminho"), this);
    Label2->setTextFormat(Qt::PlainText);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(16, 100, 50, 16);
    caminho = new QLineEdit(this);
    caminho->setObjectName(QStringLiteral("caminho"));
    caminho->setGeometry(72, 97, 377, 21);
    b_arquivo = new QToolButton(this);
    b_arquivo->setObjectName(QStringLiteral("b_arquivo"));
    b_arquivo->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    b_arquivo->setGeometry(453, 96, 23, 23);
    connect(b_arquivo, &QToolButton::clicked, this,
            [this] { ui::app().guard(b_arquivo, [this] { b_arquivoClick(b_arquivo); }); });

    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setDefaultSuffix(QStringLiteral("xlsx"));
    // The module's own dialog, so that it is shown through the module's modal runner.
    SaveDialog1->setOption(QFileDialog::DontUseNativeDialog);

    ui::bindText(this, "windowTitle", DM_TR("TF_RelatorioExportar", "Exportar"));
    ui::bindText(B_Localiza, "text", DM_TR("TF_RelatorioExportar", "&Salvar"));
    ui::bindText(B_Localiza, "toolTip", DM_TR("TF_RelatorioExportar", "Salvar"));
    ui::bindText(Label1, "text", DM_TR("TF_RelatorioExportar", "Formato"));
    ui::bindText(Label2, "text", DM_TR("TF_RelatorioExportar", "Caminho"));

    setTabOrder(cxComboFormaExportar, caminho);
    setTabOrder(caminho, b_arquivo);
    completeCreation();
}

TF_RelatorioExportar::~TF_RelatorioExportar() {
    delete F_Print_Form5;
}

void TF_RelatorioExportar::FormCreate() {
    TF_Consult_Form5::FormCreate();
    F_Print_Form5 = new TF_Print_Form5();
    F_Print_Form5->setObjectName(QStringLiteral("F_Print_Form5"));
}

void TF_RelatorioExportar::FormShow() {
    TF_Consult_Form5::FormShow();
    cxComboFormaExportar->setCurrentIndex(cxComboFormaExportar->findText(QStringLiteral("Excel")));
}

void TF_RelatorioExportar::b_arquivoClick(QObject*) {
    if (ui::modalRunner().run(*SaveDialog1) != QDialog::Accepted) return;
    const QStringList files = SaveDialog1->selectedFiles();
    if (!files.isEmpty()) caminho->setText(files.first());
}

void TF_RelatorioExportar::B_LocalizaClick(QObject* Sender) {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (caminho->text().isEmpty()) {
        ui::dialogs().message(
            DM_TR("TF_RelatorioExportar",
                  "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!")
                .text(),
            ui::MsgType::Information, ui::mbOK);
        caminho->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (cxComboFormaExportar->currentText() == QLatin1String("PDF")) {
        if (!ppRelatorio) throw core::Exception(QStringLiteral("No report was given to export"));
        // The suffix is always added, also after an extension the user typed.
        F_Print_Form5->exportar_pdf(*ppRelatorio, caminho->text() + QStringLiteral(".pdf"));
    } else {
        if (!Q_Registro) throw core::Exception(QStringLiteral("No query was given to export"));
        F_Print_Form5->exportar_excel2(*Q_Registro, caminho->text());
    }
}
