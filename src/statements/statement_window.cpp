#include "statements/statement_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QToolButton>

#include "data/shared_routines.h"
#include "forms/f_preview.h"
#include "forms/translation_holder.h"
#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/core/variant.h"
#include "platform/db/query.h"
#include "platform/report/fill_context.h"
#include "platform/report/printer_device.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/sheet_export.h"
#include "platform/report/viewer.h"
#include "platform/ui/application.h"
#include "platform/ui/catalogue.h"
#include "platform/ui/dialogs.h"
#include "statements/accrual_statement_query.h"
#include "statements/cash_statement_query.h"
#include "statements/filter_memory.h"
#include "statements/line_rows.h"
#include "statements/statement_month_sums.h"
#include "statements/statement_summary_query.h"
#include "statements/summary_pages.h"
#include "statements/summary_sheet.h"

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

void setupStatementQuery(db::Query& query, StatementKind kind) {
    if (kind == StatementKind::Cash)
        setupCashStatementQuery(query);
    else
        setupAccrualStatementQuery(query);
}

// Closes the statement query when the print action ends, also when it fails: the query is open
// only while a report runs. A run that read sums puts the statement's own text back.
struct CloseOnExit {
    db::Query& query;
    StatementKind kind;
    bool summed = false;
    ~CloseOnExit() {
        try {
            query.close();
            if (summed) setupStatementQuery(query, kind);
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
    setupStatementQuery(*Q_Relatorio, kind);
    // The report reads the rows once, forward.
    Q_Relatorio->setUniDirectional(true);
    Q_Relatorio->onBeforeOpen = [this](db::Query&) { Q_RelatorioBeforeOpen(); };

    ppReport = std::make_unique<report::Report>();
    LayoutStatementReport(*ppReport, kind);
    ppRelatorio_ = std::make_unique<report::QueryPipeline>(*Q_Relatorio);
    ppReport->setPipeline(ppRelatorio_.get());
    ppReport->band(QStringLiteral("ppRodapeObjCusto")).beforePrint = [this](report::FillContext& fill) {
        ppRodapeObjCustoBeforePrint(fill);
    };
    ppReport->band(QStringLiteral("ppGroupFooterBand2")).beforePrint = [this](report::FillContext& fill) {
        ppGroupFooterBand2BeforePrint(fill);
    };
    ppReport->band(QStringLiteral("ppGroupFooterBand1")).beforePrint = [this](report::FillContext& fill) {
        ppGroupFooterBand1BeforePrint(fill);
    };
    ppReport->summary().beforePrint = [this](report::FillContext& fill) { ppSummaryBand1BeforePrint(fill); };

    ckResumo = new QCheckBox(GroupBox1);
    ckResumo->setObjectName(QStringLiteral("ckResumo"));
    ui::bindText(ckResumo, "text", DM_TR("TStatementWindow", "Resumo"));
    QFont plain = ckResumo->font();
    plain.setBold(false);
    ckResumo->setFont(plain);
    ckResumo->setGeometry(CheckBox4->x(), CheckBox4->y() + 26, CheckBox4->width(), CheckBox4->height());
    QWidget::setTabOrder(CheckBox4, ckResumo);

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
    if (!rememberFilter_) return;
    sessionCompany_ = GetEmpresaAtual().toInt64();
    if (const auto remembered = filter_memory::load(statementKind(), sessionCompany_)) {
        // A remembered filter that no longer fits is put back as far as it fits; the codes it had to
        // leave out are named, so that nobody prints a wider statement than the one remembered.
        ckResumo->setChecked(remembered->summary);
        try {
            RestoreFilter(*remembered);
        } catch (const core::Exception&) {
        }
        const QStringList dropped = filter_memory::droppedCodes(*remembered, CurrentFilter());
        if (!dropped.isEmpty())
            ui::dialogs().message(
                DM_TR("TStatementWindow",
                      "O último filtro foi restaurado sem estes códigos, que não existem mais ou estão "
                      "inativos:\n%1\nVerifique o filtro antes de imprimir.")
                    .text()
                    .arg(dropped.join(QLatin1Char('\n'))),
                ui::MsgType::Warning, ui::mbOK);
    }
}

void TStatementWindow::rememberFilter() {
    if (!rememberFilter_) return;
    RememberedFilter filter = CurrentFilter();
    filter.summary = ckResumo->isChecked();
    filter_memory::save(statementKind(), sessionCompany_, filter);
}

void TStatementWindow::B_VisualizaClick(QObject* Sender) {
    TF_Print_Form5::B_VisualizaClick(Sender);
    if (Sender == B_Visualiza) {
        runReport([this] { Preview(B_Visualiza, *ppReport); });
    } else {
        report::PrinterDevice printer;
        PrintTo(printer);
    }
}

void TStatementWindow::PrintTo(report::Device& output) {
    runReport([this, &output] { ppReport->run(output); });
}

qint64 TStatementWindow::SaveReportSheet(const QString& fileName) {
    qint64 rows = 0;
    runReport([&] { rows = report::writeSheet(*ppReport, fileName); });
    return rows;
}

void TStatementWindow::runReport(const std::function<void()>& fill) {
    CloseOnExit closing{*Q_Relatorio, statementKind()};
    TranslateStatementReport(*ppReport, statementKind());
    ResolveFilter();
    rememberFilter();
    prepareReport(*ppReport, CheckBox3->isChecked(), CheckBox4->isChecked());
    // Where the movements do not print, the database sums them at the level of the printed lines:
    // the report reads a row per line, with the totals, outline and counts it would sum itself.
    if (!CheckBox4->isChecked() && sumsInDatabase) {
        printedSummary(statementKind(), CheckBox3->isChecked()).setup(*Q_Relatorio);
        closing.summed = true;
    }
    armSummary();
    fill();
}

void TStatementWindow::armSummary() {
    if (!ckResumo->isChecked()) {
        ppReport->frontPages = nullptr;
        ppReport->frontSheets = nullptr;
        return;
    }
    const bool byAccount = CheckBox3->isChecked();
    // The month sums of the statement's own rows, with the parameters and lists of the filter.
    auto read = [this, byAccount] {
        db::Query query;
        query.setObjectName(QStringLiteral("Q_Resumo"));
        query.setDatabaseName(QStringLiteral("Data_Base"));
        statementMonthSums(statementKind(), byAccount).setup(query);
        const db::Param objetos = Q_Relatorio->paramByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
        query.onBeforeOpen = [this, &objetos](db::Query& q) {
            BindStatementParameters(q);
            q.paramByName(QStringLiteral("CODIGO_OBJETO_CUSTO")) = objetos;
        };
        return summarize(readMonthSums(query), byAccount);
    };
    auto header = [this] {
        const report::DocumentProperties& p = ppReport->properties();
        return QStringList{p.author, p.subject};
    };
    ppReport->frontPages = [this, read, header] {
        return layoutSummaryPages(read(), *ppReport, ppReport->properties().title, header());
    };
    ppReport->frontSheets = [this, read, header](sheet::XlsxWriter& writer) {
        writeSummarySheet(writer, read(), ppReport->properties().title, header());
    };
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

void TStatementWindow::prepareReport(report::Report& r, bool detalharConta, bool detalharLancamentos) {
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
    const std::pair<const char*, bool> marks[] = {{"ppObjetosFilhos", ckObjetosFilhos->isChecked()},
                                                  {"ppDetalharConta", detalharConta},
                                                  {"ppDetalharLancamentos", detalharLancamentos},
                                                  {"ppReceitas", rbtnReceitas->isChecked()},
                                                  {"ppDespesas", rbtnDespesas->isChecked()},
                                                  {"ppCusto", rbtnCusto->isChecked()},
                                                  {"ppAtivo", rbtnAtivo->isChecked()},
                                                  {"ppPassivo", rbtnPassivo->isChecked()}};
    for (const auto& [name, checked] : marks)
        if (auto* mark = dynamic_cast<report::CheckMark*>(r.findElement(QString::fromLatin1(name))))
            mark->setChecked(checked);
    NumEdit1Exit();
    NumEdit2Exit();
    ApplyStatementPrintMode(r, detalharConta, detalharLancamentos);
    auto& logo = r.element<report::ImageElement>(QStringLiteral("ppImage2"));
    if (&r != ppReport.get()) {
        // Another report of the window (a drill-down) takes the logo the statement read.
        logo.setImage(ppReport->element<report::ImageElement>(QStringLiteral("ppImage2")).image());
    } else if (logo.isVisible() && !logoFilled_) {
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
    setDocumentProperties(r);
}

// What a PDF or spreadsheet of the statement says of itself: the caption, the period and filter of
// the header, the company (its name without the code the list shows), and the module.
void TStatementWindow::setDocumentProperties(report::Report& r) {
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

void TStatementWindow::PreparePreview(TF_Preview& preview) {
    TF_Print_Form5::PreparePreview(preview);
    // The export proposes the statement and its period for a file name.
    double inicio = 0, fim = 0;
    QString name =
        (statementKind() == StatementKind::Cash ? DM_TR("TStatementWindow", "Demonstrativo Caixa")
                                                : DM_TR("TStatementWindow", "Demonstrativo Competência"))
            .text();
    if (periodStart(&inicio) && periodEnd(&fim))
        name += QLatin1Char(' ') + core::toQDateTime(inicio).date().toString(Qt::ISODate) +
                DM_TR("TStatementWindow", " a ").text() + core::toQDateTime(fim).date().toString(Qt::ISODate);
    preview.NomeArquivo = name;
    preview.offerSummary(ckResumo->isChecked(), [this](bool shown) {
        ckResumo->setChecked(shown);
        armSummary();
    });
    if (CheckBox4->isChecked()) return;  // the movements are in the report already
    preview.onDrillDown = [this, &preview](const QStringList& keys, const QStringList& titles) {
        // The statement's own query is read to its end first: the drill-down's runs beside it.
        preview.ppViewer1->finishGeneration();
        DrillDown(keys, titles);
    };
}

void TStatementWindow::DrillDown(const QStringList& keys, const QStringList& titles) {
    // The statement's query with the window's parameters, narrowed to the line's group and account.
    db::Query query;
    query.setObjectName(QStringLiteral("Q_Detalhe"));
    query.setDatabaseName(QStringLiteral("Data_Base"));
    setupStatementQuery(query, statementKind());
    query.setUniDirectional(true);
    const db::Param objetos = Q_Relatorio->paramByName(QStringLiteral("CODIGO_OBJETO_CUSTO"));
    auto code = [&keys](int level, double* out) {
        if (level >= keys.size()) return false;
        try {
            *out = core::stringToFloat(keys[level]);
            return true;
        } catch (const core::ConvertError&) {
            return false;  // no code (a group of accounts without one): the rows tell
        }
    };
    query.onBeforeOpen = [&](db::Query& q) {
        BindStatementParameters(q);
        q.paramByName(QStringLiteral("CODIGO_OBJETO_CUSTO")) = objetos;
        double value = 0;
        if (code(0, &value)) q.paramByName(QStringLiteral("grupo")).setAsFloat(value);
        if (code(1, &value)) q.paramByName(QStringLiteral("empenho")).setAsFloat(value);
    };
    report::QueryPipeline source(query);
    QStringList breakFields;
    for (const auto& g : ppReport->groups()) breakFields << g->breakField();
    LineRows rows(source, breakFields, keys);

    report::Report drill;
    LayoutStatementReport(drill, statementKind());
    TranslateStatementReport(drill, statementKind());
    drill.setPipeline(&rows);
    // The header says what the line is: the statement's filter, the line's group, account and cost
    // object in place of the filter's.
    const KindTexts& texts = textsOf(statementKind());
    const std::pair<const char*, ui::TextId> captions[] = {
        {"ppLabel15", texts.grupo}, {"ppLabel16", texts.conta}, {"ppLabel11", texts.objetoCusto}};
    for (int level = 0; level < 3; ++level) {
        const QString name = QString::fromLatin1(captions[level].first);
        const QString caption = level < titles.size() ? text(captions[level].second) + titles[level]
                                                      : ppReport->element<report::Label>(name).caption();
        drill.element<report::Label>(name).setCaption(caption);
    }
    if (auto* desconsidera =
            dynamic_cast<report::Label*>(ppReport->findElement(QStringLiteral("ppDesconsideraConta"))))
        drill.element<report::Label>(QStringLiteral("ppDesconsideraConta"))
            .setCaption(desconsidera->caption());
    prepareReport(drill, true, true);
    drill.band(QStringLiteral("ppRodapeObjCusto")).beforePrint = [](report::FillContext& fill) {
        SetCostObjectBalance(fill, true);
    };
    drill.band(QStringLiteral("ppGroupFooterBand2")).beforePrint = SetAccountBalance;
    drill.band(QStringLiteral("ppGroupFooterBand1")).beforePrint = SetGroupBalance;
    drill.summary().beforePrint = SetGrandBalance;
    struct Closing {
        db::Query& q;
        ~Closing() {
            try {
                q.close();
            } catch (...) {
            }
        }
    } closing{query};
    Preview(B_Visualiza, drill);
}

void TStatementWindow::ppRodapeObjCustoBeforePrint(report::FillContext& fill) {
    SetCostObjectBalance(fill, CheckBox4->isChecked());
}

void TStatementWindow::ppGroupFooterBand2BeforePrint(report::FillContext& fill) {
    SetAccountBalance(fill);
}

void TStatementWindow::ppGroupFooterBand1BeforePrint(report::FillContext& fill) {
    SetGroupBalance(fill);
}

void TStatementWindow::ppSummaryBand1BeforePrint(report::FillContext& fill) {
    SetGrandBalance(fill);
}
