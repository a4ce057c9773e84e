#include "statements/statement_window.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>

#include "data/shared_routines.h"
#include "forms/translation_holder.h"
#include "platform/core/datetime.h"
#include "platform/db/query.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/sheet_export.h"
#include "platform/ui/catalogue.h"
#include "statements/accrual_statement_query.h"
#include "statements/cash_statement_query.h"

namespace {

// The texts that differ between the two statements: the caption, and the prefixes that the cash
// report writes before its header values (the accrual report prints fixed captions beside them).
struct KindTexts {
    ui::TextId caption;
    ui::TextId empresa;
    ui::TextId periodo;
    ui::TextId grupo;
    ui::TextId conta;
    ui::TextId objetoCusto;
    ui::TextId usuario;
};
const KindTexts kCashTexts = {DM_TR("TStatementWindow", "Demonstrativo  Financeiro (Regime Caixa)"),
                              DM_TR("TStatementWindow", "Empresa: "),
                              DM_TR("TStatementWindow", "Período: "),
                              DM_TR("TStatementWindow", "Grupo: "),
                              DM_TR("TStatementWindow", "Conta Contábil: "),
                              DM_TR("TStatementWindow", "Objeto Custo: "),
                              DM_TR("TStatementWindow", "Usuário: ")};
constexpr ui::TextId kNone = {nullptr, nullptr};
const KindTexts kAccrualTexts = {DM_TR("TStatementWindow", "Demonstrativo  Financeiro (Regime Competência)"),
                                 kNone,
                                 kNone,
                                 kNone,
                                 kNone,
                                 kNone,
                                 kNone};

const KindTexts& textsOf(StatementKind kind) {
    return kind == StatementKind::Cash ? kCashTexts : kAccrualTexts;
}

// A text in the current language; none for no text.
QString text(ui::TextId id) {
    return id.source ? id.text() : QString();
}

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

TStatementWindow::TStatementWindow(QWidget* parent, StatementKind kind)
    : TF_Print_Form5(parent), TStatementFilterPanel(this, kind) {
    siLang_F_Print_Form5->add(QString(), textsOf(kind).caption);

    Q_Relatorio = std::make_unique<db::Query>();
    Q_Relatorio->setObjectName(QStringLiteral("Q_Relatorio"));
    Q_Relatorio->setDatabaseName(QStringLiteral("Data_Base"));
    if (kind == StatementKind::Cash)
        setupCashStatementQuery(*Q_Relatorio);
    else
        setupAccrualStatementQuery(*Q_Relatorio);
    // The report reads the rows once, forward.
    Q_Relatorio->setUniDirectional(true);
    Q_Relatorio->onBeforeOpen = [this](db::Query&) { Q_RelatorioBeforeOpen(); };

    ppReport = std::make_unique<report::Report>();
    LayoutStatementReport(*ppReport, kind);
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
}

TStatementWindow::~TStatementWindow() {
    ppReport->setPipeline(nullptr);
}

void TStatementWindow::FormShow(QObject* Sender) {
    TF_Print_Form5::FormShow(Sender);
    FilterPanelShow();
}

void TStatementWindow::B_VisualizaClick(QObject* Sender) {
    TF_Print_Form5::B_VisualizaClick(Sender);
    runReport(Sender == B_Visualiza ? QStringLiteral("Screen") : QStringLiteral("Printer"), QString());
}

void TStatementWindow::PrintTo(const QString& deviceType, const QString& fileName) {
    runReport(deviceType, fileName);
}

qint64 TStatementWindow::SaveReportSheet(const QString& fileName) {
    CloseOnExit closing{*Q_Relatorio};
    TranslateStatementReport(*ppReport, statementKind());
    ResolveFilter();
    return report::writeSheet(*ppReport, fileName);
}

void TStatementWindow::runReport(const QString& deviceType, const QString& fileName) {
    CloseOnExit closing{*Q_Relatorio};
    TranslateStatementReport(*ppReport, statementKind());
    ResolveFilter();
    ppReport->setDeviceType(deviceType);
    if (!fileName.isEmpty()) ppReport->setOutputFileName(fileName);
    if (deviceType.compare(QLatin1String("Screen"), Qt::CaseInsensitive) == 0)
        Preview(B_Visualiza, *ppReport);
    else
        ppReport->print();
}

void TStatementWindow::ResolveFilter() {
    const bool cash = statementKind() == StatementKind::Cash;
    const KindTexts& texts = textsOf(statementKind());
    const Captions captions = ResolveStatementFilter(*Q_Relatorio, cash);
    // The descriptions are refreshed here so that the header never shows those of an earlier value
    // (a field not left since the window opened still shows its initial text).
    NumEdit1Exit();
    NumEdit2Exit();
    ppReport->element<report::Label>(QStringLiteral("ppLabel15"))
        .setCaption(text(texts.grupo) + Label5->text());
    ppReport->element<report::Label>(QStringLiteral("ppLabel16"))
        .setCaption(text(texts.conta) + Label6->text());
    ppReport->element<report::Label>(QStringLiteral("ppLabel11"))
        .setCaption(text(texts.objetoCusto) + captions.objetoCusto);
    if (cash)
        ppReport->element<report::Label>(QStringLiteral("ppDesconsideraConta"))
            .setCaption(captions.desconsideraContas.isEmpty()
                            ? QString()
                            : DM_TR("TStatementWindow", "Desconsidera Contas: ").text() +
                                  captions.desconsideraContas);
}

void TStatementWindow::Q_RelatorioBeforeOpen() {
    BindStatementParameters(*Q_Relatorio);
}

void TStatementWindow::ppReportBeforePrint() {
    report::Report& r = *ppReport;
    const KindTexts& texts = textsOf(statementKind());
    r.element<report::Label>(QStringLiteral("L_Empresa")).setCaption(text(texts.empresa) + companyText());
    double inicio = 0, fim = 0;
    // The cash header writes date and time (the time left out at midnight), the accrual one dates.
    const auto asText = statementKind() == StatementKind::Cash ? core::dateTimeToString : core::dateToString;
    const QString periodo = periodStart(&inicio) && periodEnd(&fim)
                                ? asText(inicio) + DM_TR("TStatementWindow", " a ").text() + asText(fim)
                                : QString();
    r.element<report::Label>(QStringLiteral("L_DataBase")).setCaption(text(texts.periodo) + periodo);
    // The cash header shows the descendants option only; the accrual header every option and class.
    const std::pair<const char*, QCheckBox*> marks[] = {{"ppObjetosFilhos", ckObjetosFilhos},
                                                        {"ppDetalharConta", CheckBox3},
                                                        {"ppDetalharLancamentos", CheckBox4},
                                                        {"ppReceitas", rbtnReceitas},
                                                        {"ppDespesas", rbtnDespesas},
                                                        {"ppCusto", rbtnCusto},
                                                        {"ppAtivo", rbtnAtivo},
                                                        {"ppPassivo", rbtnPassivo}};
    for (const auto& [name, box] : marks)
        if (auto* mark = dynamic_cast<report::CheckMark*>(r.findElement(QString::fromLatin1(name))))
            mark->setChecked(box->isChecked());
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
        .setCaption(text(texts.usuario) + GetUsuarioBanco());
    setDocumentProperties();
}

// What a PDF or spreadsheet of the statement says of itself: the caption, the period and filter of
// the header, the company (its name without the code the list shows), and the module.
void TStatementWindow::setDocumentProperties() {
    report::Report& r = *ppReport;
    auto caption = [&r](const char* name) {
        auto* l = dynamic_cast<report::Label*>(r.findElement(QString::fromLatin1(name)));
        return l ? l->caption().trimmed() : QString();
    };
    QStringList filter;
    if (statementKind() == StatementKind::Cash) {
        for (const char* name : {"L_DataBase", "ppLabel15", "ppLabel16", "ppLabel11", "ppDesconsideraConta"})
            if (!caption(name).isEmpty()) filter << caption(name);
    } else {
        // The accrual header prints its captions beside the values.
        const std::pair<const char*, const char*> pairs[] = {{"ppLabel22", "L_DataBase"},
                                                             {"ppLabel24", "ppLabel15"},
                                                             {"ppLabel25", "ppLabel16"},
                                                             {"ppLabel26", "ppLabel11"}};
        for (const auto& [label, value] : pairs)
            if (!caption(value).isEmpty()) filter << caption(label) + QLatin1Char(' ') + caption(value);
    }
    static const QRegularExpression code(QStringLiteral("^\\(\\s*-?\\d+\\)\\s*"));
    report::DocumentProperties& p = r.properties();
    p.title = textsOf(statementKind()).caption.text();
    p.subject = filter.join(QStringLiteral("; "));
    p.author = companyText().remove(code);
    p.creator = QStringLiteral("demonstrativo");
}

void TStatementWindow::ppRodapeObjCustoBeforePrint() {
    SetCostObjectBalance(*ppReport, CheckBox4->isChecked());
}

void TStatementWindow::ppGroupFooterBand2BeforePrint() {
    SetAccountBalance(*ppReport);
}

void TStatementWindow::ppGroupFooterBand1BeforePrint() {
    SetGroupBalance(*ppReport);
}

void TStatementWindow::ppSummaryBand1BeforePrint() {
    SetGrandBalance(*ppReport);
}
