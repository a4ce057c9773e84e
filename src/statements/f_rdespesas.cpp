#include "statements/f_rdespesas.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QToolButton>

#include "data/shared_routines.h"
#include "forms/translation_holder.h"
#include "platform/core/datetime.h"
#include "platform/db/query.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/report.h"
#include "statements/cash_statement_query.h"

TF_RDespesas* F_RDespesas = nullptr;

namespace {
const QString kCaption = QStringLiteral("Demonstrativo  Financeiro (Regime Caixa)");

// Closes the statement query when the print action ends, also when it fails: the query is open
// only while a report runs.
struct CloseOnExit {
    db::Query& query;
    ~CloseOnExit() {
        try {
            query.close();
        } catch (...) {
            // Closing must not hide the failure that ended the action.
        }
    }
};
}  // namespace

TF_RDespesas::TF_RDespesas(QWidget* parent)
    : TF_Print_Form5(parent), TStatementFilterPanel(this, StatementKind::Cash) {
    setObjectName(QStringLiteral("F_RDespesas"));
    setWindowTitle(kCaption);
    siLang_F_Print_Form5->add(
        QString(), forms::TranslationHolder::Languages{{{kCaption, {}}, {kCaption, {}}, {kCaption, {}}}});

    Q_Relatorio = std::make_unique<db::Query>();
    Q_Relatorio->setObjectName(QStringLiteral("Q_Relatorio"));
    Q_Relatorio->setDatabaseName(QStringLiteral("Data_Base"));
    setupCashStatementQuery(*Q_Relatorio);
    // The report reads the rows once, forward.
    Q_Relatorio->setUniDirectional(true);
    Q_Relatorio->onBeforeOpen = [this](db::Query&) { Q_RelatorioBeforeOpen(); };

    ppReport = std::make_unique<report::Report>();
    LayoutStatementReport(*ppReport, StatementKind::Cash);
    ppRelatorio_ = std::make_unique<report::QueryPipeline>(*Q_Relatorio);
    ppReport->setPipeline(ppRelatorio_.get());
    ppReport->beforePrint = [this] { ppReportBeforePrint(); };
    ppReport->band(QStringLiteral("ppRodapeObjCusto")).beforePrint = [this] {
        ppRodapeObjCustoBeforePrint();
    };
    ppReport->band(QStringLiteral("ppGroupFooterBand2")).beforePrint = [this] {
        ppGroupFooterBand2BeforePrint();
    };
    ppReport->band(QStringLiteral("ppGroupFooterBand1")).beforePrint = [this] {
        ppGroupFooterBand1BeforePrint();
    };
    ppReport->summary().beforePrint = [this] { ppSummaryBand1BeforePrint(); };

    // One handler for both report buttons; it tells them apart by the sender.
    B_VisualizaOnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
    B_ImprimeOnClick = [this](QObject* sender) { B_VisualizaClick(sender); };
    setFilterTabOrder({B_Visualiza, B_Imprime, B_Sair}, false);
    completeCreation();
}

TF_RDespesas::~TF_RDespesas() {
    if (F_RDespesas == this) F_RDespesas = nullptr;
    ppReport->setPipeline(nullptr);
}

void TF_RDespesas::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    FilterPanelShow();
}

void TF_RDespesas::B_VisualizaClick(QObject* Sender) {
    TF_Print_Form5::B_VisualizaClick(Sender);
    runReport(Sender == B_Visualiza ? QStringLiteral("Screen") : QStringLiteral("Printer"), QString());
}

void TF_RDespesas::PrintTo(const QString& deviceType, const QString& fileName) {
    runReport(deviceType, fileName);
}

void TF_RDespesas::runReport(const QString& deviceType, const QString& fileName) {
    CloseOnExit closing{*Q_Relatorio};
    ResolveFilter();
    ppReport->setDeviceType(deviceType);
    if (!fileName.isEmpty()) ppReport->setOutputFileName(fileName);
    if (deviceType.compare(QLatin1String("Screen"), Qt::CaseInsensitive) == 0)
        Preview(B_Visualiza, *ppReport);
    else
        ppReport->print();
}

void TF_RDespesas::ResolveFilter() {
    const Captions captions = ResolveStatementFilter(*Q_Relatorio, true);
    // The descriptions are refreshed here so that the header never shows those of an earlier value
    // (a field not left since the window opened still shows its initial text).
    NumEdit1Exit();
    NumEdit2Exit();
    ppReport->element<report::Label>(QStringLiteral("ppLabel15"))
        .setCaption(QStringLiteral("Grupo: ") + Label5->text());
    ppReport->element<report::Label>(QStringLiteral("ppLabel16"))
        .setCaption(QStringLiteral("Conta Contábil: ") + Label6->text());
    ppReport->element<report::Label>(QStringLiteral("ppLabel11"))
        .setCaption(QStringLiteral("Objeto Custo: ") + captions.objetoCusto);
    ppReport->element<report::Label>(QStringLiteral("ppDesconsideraConta"))
        .setCaption(captions.desconsideraContas.isEmpty()
                        ? QString()
                        : QStringLiteral("Desconsidera Contas: ") + captions.desconsideraContas);
}

void TF_RDespesas::Q_RelatorioBeforeOpen() {
    BindStatementParameters(*Q_Relatorio);
}

void TF_RDespesas::ppReportBeforePrint() {
    report::Report& r = *ppReport;
    r.element<report::Label>(QStringLiteral("L_Empresa"))
        .setCaption(QStringLiteral("Empresa: ") + companyText());
    double inicio = 0, fim = 0;
    const QString periodo =
        periodStart(&inicio) && periodEnd(&fim)
            ? core::dateTimeToString(inicio) + QStringLiteral(" a ") + core::dateTimeToString(fim)
            : QString();
    r.element<report::Label>(QStringLiteral("L_DataBase")).setCaption(QStringLiteral("Período: ") + periodo);
    r.element<report::CheckMark>(QStringLiteral("ppObjetosFilhos")).setChecked(ckObjetosFilhos->isChecked());
    NumEdit1Exit();
    NumEdit2Exit();
    ApplyStatementPrintMode(r, CheckBox3->isChecked(), CheckBox4->isChecked());
    auto& logo = r.element<report::ImageElement>(QStringLiteral("ppImage2"));
    if (logo.isVisible() && !logoFilled_) {
        logoFilled_ = true;
        try {
            logo.setImage(GetLogotipoEmpresa());
        } catch (...) {
            // A logo that cannot be read leaves the image empty.
            logo.clear();
        }
    }
    r.element<report::Label>(QStringLiteral("ppNomeUsuario"))
        .setCaption(QStringLiteral("Usuário: ") + GetUsuarioBanco());
}

void TF_RDespesas::ppRodapeObjCustoBeforePrint() {
    SetCostObjectBalance(*ppReport, CheckBox4->isChecked());
}

void TF_RDespesas::ppGroupFooterBand2BeforePrint() {
    SetAccountBalance(*ppReport);
}

void TF_RDespesas::ppGroupFooterBand1BeforePrint() {
    SetGroupBalance(*ppReport);
}

void TF_RDespesas::ppSummaryBand1BeforePrint() {
    SetGrandBalance(*ppReport);
}
