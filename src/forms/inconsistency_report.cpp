#include "forms/inconsistency_report.h"

#include "platform/report/report.h"
#include "platform/ui/catalogue.h"

namespace {
// Heights of a line of text in the layout's font sizes, in millimetres.
constexpr double kLine8 = 3.4;
constexpr double kLine9 = 3.9;
constexpr double kLine14 = 5.8;
constexpr double kRuleWidth = 202.1;

report::Label& label(report::Band& band, const QString& name, ui::TextId caption, double left, double top,
                     double width, double size, bool italic = false) {
    const QString text = caption.source ? caption.text() : QString();
    report::Label& l = band.addLabel(name, text, left, top, width, size >= 9 ? kLine9 : kLine8);
    l.setFont(QStringLiteral("Arial"), size, false, italic);
    if (width == 0) l.setAutoSize(true);
    return l;
}

report::DBText& field(report::Band& band, const QString& name, double left, double width,
                      report::Align align = report::Align::Left) {
    report::DBText& t = band.addDBText(name, name, left, 0, width, kLine8);
    t.setFont(QStringLiteral("Arial"), 8);
    t.setAlignment(align);
    return t;
}
}  // namespace

void LayoutInconsistencyReport(report::Report& r) {
    r.setDocumentName(QStringLiteral("Relação Inconsistências Contabilização"));
    r.setPaperSize(210, 297);
    r.setOrientation(report::Orientation::Portrait);
    r.setMargins(6.35, 19.05, 6.35, 6.35);

    report::Band& header = r.pageHeader();
    header.setName(QStringLiteral("ppHeaderBand1"));
    header.setHeight(38.1);
    report::Label& title =
        header.addLabel(QStringLiteral("ppTitulo"),
                        DM_TR("InconsistencyReport", "Relação Inconsistências Contabilização").text(), 99.7,
                        11.4, 97.1, kLine14);
    title.setFont(QStringLiteral("Arial"), 14, true);
    title.setAlignment(report::Align::Right);
    header.addLine(QStringLiteral("ppLine1"), 0.3, 18.3, kRuleWidth);
    label(header, QStringLiteral("ppLabelEmpresa"), DM_TR("InconsistencyReport", "Empresa:"), 0.8, 20.6, 14.0,
          9, true);
    label(header, QStringLiteral("pplbEmpresa"), {nullptr, nullptr}, 15.6, 20.6, 113.2, 9, true);
    label(header, QStringLiteral("ppLabelPeriodo"), DM_TR("InconsistencyReport", "Período:"), 2.1, 25.4, 12.7,
          9, true);
    label(header, QStringLiteral("pplbPeriodo"), {nullptr, nullptr}, 15.6, 25.4, 67.7, 9, true);
    header.addLine(QStringLiteral("ppLine2"), 0.0, 32.8, kRuleWidth);
    header.addLine(QStringLiteral("ppLine3"), 0.0, 37.3, kRuleWidth);
    label(header, QStringLiteral("ppTituloEmpresa"), DM_TR("InconsistencyReport", "Empresa"), 0.8, 33.3, 0,
          8);
    label(header, QStringLiteral("ppTituloData"), DM_TR("InconsistencyReport", "Data"), 13.2, 33.3, 0, 8);
    label(header, QStringLiteral("ppTituloChave"), DM_TR("InconsistencyReport", "Chave"), 40.2, 33.3, 0, 8);
    label(header, QStringLiteral("ppTituloEspecie"), DM_TR("InconsistencyReport", "Espécie"), 49.5, 33.3, 0,
          8);
    label(header, QStringLiteral("ppTituloDocumento"), DM_TR("InconsistencyReport", "Documento"), 86.5, 33.3,
          0, 8);
    label(header, QStringLiteral("ppTituloDescricao"), DM_TR("InconsistencyReport", "Descrição"), 108.0, 33.3,
          0, 8);

    report::Band& detail = r.detail();
    detail.setName(QStringLiteral("ppDetailBand1"));
    detail.setHeight(3.7);
    detail.setStretch(true);
    field(detail, QStringLiteral("CODIGO_EMPRESA"), 0.5, 11.1, report::Align::Right);
    field(detail, QStringLiteral("DATA"), 13.2, 16.9);
    field(detail, QStringLiteral("CHAVE"), 31.0, 17.5, report::Align::Right);
    field(detail, QStringLiteral("ESPECIE"), 49.2, 36.0);
    field(detail, QStringLiteral("DOCUMENTO"), 86.5, 20.6);
    field(detail, QStringLiteral("DESCRICAO_ERRO"), 108.0, 85.5).setWordWrap(true);

    report::Band& footer = r.pageFooter();
    footer.setName(QStringLiteral("ppFooterBand1"));
    footer.setHeight(5.0);
    footer.addLine(QStringLiteral("ppLine4"), 0.0, 0.0, kRuleWidth);
    label(footer, QStringLiteral("ppLabelKavel"),
          DM_TR("InconsistencyReport", "Kavel - Sistemas Corporativos - RB"), 0.0, 0.5, 52.7, 9);
    label(footer, QStringLiteral("ppLabelEmissao"), DM_TR("InconsistencyReport", "Emissão:"), 138.4, 0.5, 0,
          9);
    auto& printDate = footer.add<report::SystemVariable>(QStringLiteral("ppSystemVariable1"));
    printDate.setVariableType(report::SystemVariable::Type::PrintDate);
    printDate.setGeometry(153.7, 0.5, 0, kLine9);
    printDate.setFont(QStringLiteral("Arial"), 9);
    printDate.setAutoSize(true);
    label(footer, QStringLiteral("ppLabelPagina"), DM_TR("InconsistencyReport", "Pag.:"), 178.9, 0.5, 0, 9);
    auto& page = footer.add<report::SystemVariable>(QStringLiteral("ppSystemVariable2"));
    page.setVariableType(report::SystemVariable::Type::PageNumber);
    page.setGeometry(195.0, 0.5, kRuleWidth - 195.0, kLine9);
    page.setFont(QStringLiteral("Arial"), 9);
    page.setAlignment(report::Align::Right);
}
