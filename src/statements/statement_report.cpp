#include "statements/statement_report.h"

#include <tuple>

#include "platform/report/fill_context.h"
#include "platform/report/report.h"
#include "platform/ui/catalogue.h"

namespace {

const QString kArial = QStringLiteral("Arial");
const QString kAmount = QStringLiteral("#,0.00;(#,0.00)");
constexpr double kFullWidth = 195.65;  // printable width of A4 with the statement's margins
// The smallest size a figure or a caption draws at where it does not fit its box at its own.
constexpr double kMinPoints = 6.0;

// Height of a line of Arial text at a point size, in millimetres.
double lineHeight(double points) {
    return points * 0.42;
}

report::Label& text(report::Band& band, const QString& name, const QString& caption, double left, double top,
                    double width, double points, bool bold = false, bool italic = false,
                    report::Align align = report::Align::Left) {
    report::Label& l = band.addLabel(name, caption, left, top, width, lineHeight(points));
    l.setFont(kArial, points, bold, italic);
    l.setAlignment(align);
    if (width == 0)
        l.setAutoSize(true);
    else
        l.setShrinkToFit(kMinPoints);
    return l;
}

report::DBText& field(report::Band& band, const QString& name, const QString& dataField, double left,
                      double top, double width, double points, report::Align align = report::Align::Left) {
    report::DBText& t = band.addDBText(name, dataField, left, top, width, lineHeight(points));
    t.setFont(kArial, points);
    t.setAlignment(align);
    return t;
}

report::DBCalc& sum(report::Band& band, const QString& name, const QString& dataField, double left,
                    double top, double width, double points, bool bold = false) {
    report::DBCalc& c = band.addDBCalc(name, dataField, left, top, width, lineHeight(points));
    c.setFont(kArial, points, bold);
    c.setAlignment(report::Align::Right);
    c.setDisplayFormat(kAmount);
    c.setShrinkToFit(kMinPoints);
    return c;
}

report::Variable& balance(report::Band& band, const QString& name, double left, double top, double width,
                          double points, bool bold = false) {
    auto& v = band.add<report::Variable>(name);
    v.setGeometry(left, top, width, lineHeight(points));
    v.setFont(kArial, points, bold);
    v.setAlignment(report::Align::Right);
    v.setDisplayFormat(kAmount);
    v.setShrinkToFit(kMinPoints);
    return v;
}

report::CheckMark& checkMark(report::Band& band, const QString& name, double left, double top) {
    auto& c = band.add<report::CheckMark>(name);
    c.setGeometry(left, top, 4.0, 5.0);
    return c;
}

// The "continued" mark of a repeated header: at the right of its band, where the header prints
// nothing else.
constexpr double kContinuedLeft = 150.0;
// The lines a group's, account's or cost object's text keeps where it only reminds the reader of it
// (at the top of a page that goes on with it, on a cost object's later lines): it stands whole once,
// where it first begins.
constexpr int kReminderLines = 2;
report::Label& continued(report::Band& band, const QString& name, double top, double points) {
    report::Label& l = text(band, name, QStringLiteral("(continuação)"), kContinuedLeft, top,
                            kFullWidth - 1.0 - kContinuedLeft, points, false, true, report::Align::Right);
    l.setPrintOn(report::PrintOn::Continuation);
    return l;
}

// A box of one column: left edge and width.
struct Box {
    double left;
    double width;
    double right() const { return left + width; }
};

// The amount columns, shared by every line of both statements: each holds the widest amount the
// statement can total, sixteen integer digits with their separators and the parentheses of a
// negative, at the smallest size (kMinPoints); smaller amounts draw at their own size, right-aligned
// as ever. The texts of a line end before the debit column.
constexpr Box kDebit = {114.3, 26.4};
constexpr Box kCredit = {141.7, 26.4};
constexpr Box kBalance = {169.1, 26.4};
constexpr double kTextsEnd = kDebit.left - 1.0;
// The shaded box behind a line of totals.
constexpr double kTotalsLeft = kDebit.left - 0.5;

// Where the two statements place the texts their shared bands hold.
struct StatementGeometry {
    // detail: company, date, key, document, cost object, description
    Box empresa, data, chave, documento, objetoCusto, descricao;
    Box grupoCodigo, grupoDescricao;
    Box contaCaption, contaCodigo, contaDescricao;
    Box objTexto;  // the cost object on its total line
};

const StatementGeometry kCash = {
    {0, 5.0},    {6.6, 11.9},  {19.6, 9.0}, {29.1, 17.2}, {48.7, 35.2},  {85.0, 28.3},
    {12.2, 8.7}, {21.7, 95.8}, {0.0, 19.5}, {20.6, 8.2},  {29.9, 101.3}, {19.6, 93.7},
};

const StatementGeometry kAccrual = {
    {0, 5.0},     {5.8, 11.9},  {18.8, 10.8}, {30.4, 17.2}, {48.7, 35.2},  {85.0, 28.3},
    {12.2, 10.1}, {23.0, 95.8}, {0.5, 19.6},  {21.2, 9.5},  {31.8, 101.3}, {19.6, 67.8},
};

// The headings of the amount columns stand over their columns.
void amountHeadings(report::Band& h, double y) {
    text(h, QStringLiteral("ppLabel17"), QStringLiteral("Débito"), kDebit.left, y, kDebit.width, 8, false,
         false, report::Align::Right);
    text(h, QStringLiteral("ppLabel20"), QStringLiteral("Crédito"), kCredit.left, y, kCredit.width, 8, false,
         false, report::Align::Right);
    text(h, QStringLiteral("ppLabel6"), QStringLiteral("Valor Total"), kBalance.left, y, kBalance.width, 8,
         false, false, report::Align::Right);
}

void cashPageHeader(report::Band& h) {
    h.setHeight(46.6);
    auto& logo = h.add<report::ImageElement>(QStringLiteral("ppImage2"));
    logo.setGeometry(0, 0.3, 42.9, 14.8);
    text(h, QStringLiteral("ppLabel1"), QStringLiteral("Demonstrativo  Financeiro (Regime Caixa)"), 83.6, 9.0,
         111.4, 14, true, false, report::Align::Right);
    h.addLine(QStringLiteral("ppLine4"), 0, 15.3, kFullWidth);
    // The filter lines are sized to their content.
    text(h, QStringLiteral("L_Empresa"), QString(), 3.2, 16.4, 0, 8, false, true);
    text(h, QStringLiteral("L_DataBase"), QString(), 3.2, 20.4, 0, 8, false, true);
    text(h, QStringLiteral("ppLabel15"), QString(), 3.2, 24.3, 0, 8, false, true);
    text(h, QStringLiteral("ppLabel16"), QString(), 3.2, 28.3, 0, 8, false, true);
    text(h, QStringLiteral("ppLabel11"), QString(), 3.2, 32.5, 0, 8, false, true);
    text(h, QStringLiteral("ppDesconsideraConta"), QString(), 3.2, 36.5, 0, 8, false, true);
    checkMark(h, QStringLiteral("ppObjetosFilhos"), 153.5, 36.2);
    text(h, QStringLiteral("ppLabel23"), QStringLiteral("Incluir Objetos Filhos"), 158.0, 36.8, 0, 8, false,
         true);
    h.addLine(QStringLiteral("ppLine1"), 0, 41.3, kFullWidth);
    h.addLine(QStringLiteral("ppLine2"), 0, 45.8, kFullWidth);
    const double y = 41.8;
    text(h, QStringLiteral("ppLabel7"), QStringLiteral("Emp"), 0, y, 0, 8);
    text(h, QStringLiteral("ppLabel10"), QStringLiteral("Data"), 6.6, y, 0, 8);
    text(h, QStringLiteral("ppLabel2"), QStringLiteral("Chave"), 19.6, y, 0, 8);
    text(h, QStringLiteral("ppLabel3"), QStringLiteral("Documento"), 29.1, y, 0, 8);
    text(h, QStringLiteral("ppLabel4"), QStringLiteral("Obj. Custo"), 48.7, y, 13.2, 8, false, false,
         report::Align::Right);
    text(h, QStringLiteral("ppLabel5"), QStringLiteral("Descrição"), kCash.descricao.left, y, 0, 8);
    amountHeadings(h, y);
}

void accrualPageHeader(report::Band& h) {
    h.setHeight(44.7);
    auto& logo = h.add<report::ImageElement>(QStringLiteral("ppImage2"));
    logo.setGeometry(0, 0.3, 42.9, 14.8);
    text(h, QStringLiteral("ppLabel1"), QStringLiteral("Demonstrativo  Financeiro (Regime Competência)"),
         70.4, 9.0, 124.6, 14, true, false, report::Align::Right);
    h.addLine(QStringLiteral("ppLine4"), 0, 15.3, kFullWidth);
    struct Pair {
        const char* caption;
        const char* captionText;
        const char* value;
        double y;
    };
    static const Pair pairs[] = {
        {"ppLabel21", "Empresa:", "L_Empresa", 17.7},
        {"ppLabel22", "Período:", "L_DataBase", 21.7},
        {"ppLabel24", "Grupo:", "ppLabel15", 25.4},
        {"ppLabel25", "Conta Contábil:", "ppLabel16", 29.4},
        {"ppLabel26", "Objeto de Custo:", "ppLabel11", 33.3},
    };
    // The captions end where the values begin, a blank's width before them, in every language.
    constexpr double captionsEnd = 25.2, valuesLeft = 26.6, valuesEnd = 114.1;
    for (const Pair& p : pairs) {
        text(h, QString::fromUtf8(p.caption), QString::fromUtf8(p.captionText), 0.5, p.y, captionsEnd - 0.5,
             8, false, true, report::Align::Right);
        text(h, QString::fromUtf8(p.value), QString(), valuesLeft, p.y, valuesEnd - valuesLeft, 8, false,
             true);
    }
    struct Mark {
        const char* name;
        const char* caption;
        double left, y;
    };
    static const Mark marks[] = {
        {"ppDetalharConta", "Detalhar por Conta", 116.2, 24.6},
        {"ppDetalharLancamentos", "Detalhar por Lançamentos", 116.2, 28.6},
        {"ppObjetosFilhos", "Incluir Objetos Filhos", 116.2, 32.5},
        {"ppReceitas", "Receitas", 163.0, 16.9},
        {"ppDespesas", "Despesas", 163.0, 20.9},
        {"ppCusto", "Custo", 163.0, 24.6},
        {"ppAtivo", "Ativo", 163.0, 28.6},
        {"ppPassivo", "Passivo", 163.0, 32.5},
    };
    for (const Mark& m : marks) {
        const QString name = QString::fromUtf8(m.name);
        checkMark(h, name, m.left, m.y);
        text(h, name + QStringLiteral("Label"), QString::fromUtf8(m.caption), m.left + 4.5, m.y + 0.6, 0, 8,
             false, true);
    }
    h.addShape(QStringLiteral("ppShape13"), QColor(215, 215, 215), 180.4, 33.9, 14.6, 5.0);
    text(h, QStringLiteral("ppLabel64"), QStringLiteral("FIN074"), 180.4, 34.4, 14.6, 9, true, false,
         report::Align::Right);
    h.addLine(QStringLiteral("ppLine1"), 0, 39.4, kFullWidth);
    h.addLine(QStringLiteral("ppLine2"), 0, 43.9, kFullWidth);
    const double y = 40.0;
    text(h, QStringLiteral("ppLabel7"), QStringLiteral("Emp"), 0, y, 0, 8);
    text(h, QStringLiteral("ppLabel10"), QStringLiteral("Data"), 6.6, y, 0, 8);
    text(h, QStringLiteral("ppLabel2"), QStringLiteral("Chave"), 18.8, y, 0, 8);
    text(h, QStringLiteral("ppLabel3"), QStringLiteral("Documento"), 30.4, y, 0, 8);
    text(h, QStringLiteral("ppLabel4"), QStringLiteral("Obj. Custo"), 48.7, y, 13.2, 8, false, false,
         report::Align::Right);
    text(h, QStringLiteral("ppLabel5"), QStringLiteral("Descrição"), kAccrual.descricao.left, y, 0, 8);
    amountHeadings(h, y);
}

void cashPageFooter(report::Band& f) {
    f.setHeight(5.3);
    f.addLine(QStringLiteral("ppLine8"), 0, 0, kFullWidth);
    text(f, QStringLiteral("ppLabel12"), QStringLiteral("KAVEL - Sistemas Corporativos"), 1.3, 0.8, 0, 8);
    text(f, QStringLiteral("ppNomeUsuario"), QString(), 48.7, 0.8, 0, 8);
    // The print date's caption ends a blank's width before it.
    constexpr double whenLeft = 149.1, whenWidth = 26.2;
    text(f, QStringLiteral("ppLabel13"), QStringLiteral("Emissão"), 125.0, 0.8, whenLeft - 1.0 - 125.0, 8,
         false, false, report::Align::Right);
    auto& when = f.add<report::SystemVariable>(QStringLiteral("ppSystemVariable1"));
    when.setVariableType(report::SystemVariable::Type::PrintDateTime);
    when.setGeometry(whenLeft, 0.8, whenWidth, lineHeight(8));
    when.setFont(kArial, 8);
    // The page box runs from the print date to the right margin, its text against the margin; a
    // count of four or five digits draws it smaller (not below 6 points) rather than past the margin.
    constexpr double pageLeft = whenLeft + whenWidth + 1.0;
    auto& page = f.add<report::SystemVariable>(QStringLiteral("ppSystemVariable2"));
    page.setVariableType(report::SystemVariable::Type::PageNofM);
    page.setPageTemplate(QStringLiteral("Pág. %1/%2"));
    page.setGeometry(pageLeft, 0.8, kFullWidth - pageLeft, lineHeight(8));
    page.setAlignment(report::Align::Right);
    page.setFont(kArial, 8);
}

void accrualPageFooter(report::Band& f) {
    f.setHeight(5.3);
    f.addLine(QStringLiteral("ppLine8"), 0, 0, kFullWidth);
    text(f, QStringLiteral("ppLabel12"), QStringLiteral("VELTRANO Software"), 1.3, 0.8, 0, 8);
    text(f, QStringLiteral("ppLabel18"), QStringLiteral("Usuário:"), 57.7, 0.8, 0, 8);
    text(f, QStringLiteral("ppNomeUsuario"), QString(), 68.8, 0.8, 0, 8);
    text(f, QStringLiteral("ppLabel13"), QStringLiteral("Emissão:"), 118.8, 0.8, 0, 8);
    auto& when = f.add<report::SystemVariable>(QStringLiteral("ppSystemVariable1"));
    when.setVariableType(report::SystemVariable::Type::PrintDateTime);
    when.setDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    when.setGeometry(130.4, 0.8, 22.0, lineHeight(8));
    when.setFont(kArial, 8);
    // The page number runs from after its caption to the right margin: five digits at its size,
    // more drawn smaller rather than past the margin.
    constexpr double numberLeft = 187.0;
    text(f, QStringLiteral("ppLabel19"), QStringLiteral("Página:"), 160.0, 0.8, numberLeft - 0.6 - 160.0, 8,
         false, false, report::Align::Right);
    auto& page = f.add<report::SystemVariable>(QStringLiteral("ppSystemVariable2"));
    page.setVariableType(report::SystemVariable::Type::PageNumber);
    page.setPageTemplate(QStringLiteral("%1"));
    page.setGeometry(numberLeft, 0.8, kFullWidth - numberLeft, lineHeight(8));
    page.setFont(kArial, 8);
    page.setShrinkToFit(kMinPoints);
}

// The fixed captions of the two layouts by element, as written in the design language; an element a
// layout does not have is passed over.
struct FixedCaption {
    const char* element;
    ui::TextId text;
};
const FixedCaption kCashCaptions[] = {
    {"ppLabel1", DM_TR("StatementReport", "Demonstrativo  Financeiro (Regime Caixa)")},
    {"ppLabel13", DM_TR("StatementReport", "Emissão")},
};
const FixedCaption kAccrualCaptions[] = {
    {"ppLabel1", DM_TR("StatementReport", "Demonstrativo  Financeiro (Regime Competência)")},
    {"ppLabel21", DM_TR("StatementReport", "Empresa:")},
    {"ppLabel22", DM_TR("StatementReport", "Período:")},
    {"ppLabel24", DM_TR("StatementReport", "Grupo:")},
    {"ppLabel25", DM_TR("StatementReport", "Conta Contábil:")},
    {"ppLabel26", DM_TR("StatementReport", "Objeto de Custo:")},
    {"ppDetalharContaLabel", DM_TR("StatementReport", "Detalhar por Conta")},
    {"ppDetalharLancamentosLabel", DM_TR("StatementReport", "Detalhar por Lançamentos")},
    {"ppObjetosFilhosLabel", DM_TR("StatementReport", "Incluir Objetos Filhos")},
    {"ppReceitasLabel", DM_TR("StatementReport", "Receitas")},
    {"ppDespesasLabel", DM_TR("StatementReport", "Despesas")},
    {"ppCustoLabel", DM_TR("StatementReport", "Custo")},
    {"ppAtivoLabel", DM_TR("StatementReport", "Ativo")},
    {"ppPassivoLabel", DM_TR("StatementReport", "Passivo")},
    {"ppLabel18", DM_TR("StatementReport", "Usuário:")},
    {"ppLabel13", DM_TR("StatementReport", "Emissão:")},
    {"ppLabel19", DM_TR("StatementReport", "Página:")},
    {"ppLbContaContabil", DM_TR("StatementReport", "Conta:")},
};
const FixedCaption kSharedCaptions[] = {
    {"ppLabel23", DM_TR("StatementReport", "Incluir Objetos Filhos")},
    {"ppLabel7", DM_TR("StatementReport", "Emp")},
    {"ppLabel10", DM_TR("StatementReport", "Data")},
    {"ppLabel2", DM_TR("StatementReport", "Chave")},
    {"ppLabel3", DM_TR("StatementReport", "Documento")},
    {"ppLabel4", DM_TR("StatementReport", "Obj. Custo")},
    {"ppLabel5", DM_TR("StatementReport", "Descrição")},
    {"ppLabel17", DM_TR("StatementReport", "Débito")},
    {"ppLabel20", DM_TR("StatementReport", "Crédito")},
    {"ppLabel6", DM_TR("StatementReport", "Valor Total")},
    {"ppLabel8", DM_TR("StatementReport", "Grupo:")},
    {"ppLabel9", DM_TR("StatementReport", "Conta Contábil:")},
    {"ppLabel14", DM_TR("StatementReport", "Total Geral")},
    {"ppLbGrupoTotal", DM_TR("StatementReport", "Grupo:")},
    {"ppLbGrupoContinuacao", DM_TR("StatementReport", "(continuação)")},
    {"ppLbContaContinuacao", DM_TR("StatementReport", "(continuação)")},
    {"ppLbObjCustoContinuacao", DM_TR("StatementReport", "Objeto de Custo:")},
    {"ppLbObjCustoContinuacao2", DM_TR("StatementReport", "(continuação)")},
};

// The statement as a spreadsheet: the group columns, then the report's own columns.
enum SheetColumn {
    cGrupo,
    cConta,
    cObjeto,
    cEmpresa,
    cData,
    cChave,
    cDocumento,
    cDescricao,
    cDebito,
    cCredito,
    cValor
};
const ui::TextId kSheetTitles[] = {
    DM_TR("StatementReport", "Grupo"),
    DM_TR("StatementReport", "Conta Contábil"),
    DM_TR("StatementReport", "Objeto de Custo"),
    DM_TR("StatementReport", "Emp"),
    DM_TR("StatementReport", "Data"),
    DM_TR("StatementReport", "Chave"),
    DM_TR("StatementReport", "Documento"),
    DM_TR("StatementReport", "Descrição"),
    DM_TR("StatementReport", "Débito"),
    DM_TR("StatementReport", "Crédito"),
    DM_TR("StatementReport", "Valor Total"),
};
const ui::TextId kSheetName = DM_TR("StatementReport", "Relatório");
const ui::TextId kTotalObjeto = DM_TR("StatementReport", "Total do Objeto de Custo");
const ui::TextId kTotalConta = DM_TR("StatementReport", "Total da Conta");
const ui::TextId kTotalGrupo = DM_TR("StatementReport", "Total do Grupo");
const ui::TextId kTotalGeral = DM_TR("StatementReport", "Total Geral");

const QStringList kGrupoFields = {QStringLiteral("CODIGO_GRUPO_EMPENHO"), QStringLiteral("DESCRICAO_GRUPO")};
const QStringList kContaFields = {QStringLiteral("CODIGO_EMPENHO"), QStringLiteral("DESCRICAO_EMPENHO")};
const QStringList kObjetoFields = {QStringLiteral("OBJETO_CUSTO")};

// The rows of the statement's spreadsheet, as its bands print them in the chosen mode: the headers
// of group, account and (where movements print) cost object, the movements, the cost-object,
// account and group totals with the report's sums and balances, and the grand total. The outline
// levels let the movements collapse into their cost object, those into the account, the accounts
// into the group.
void layoutStatementSheet(report::Report& r) {
    using report::SheetCell;
    using Type = report::SheetColumn::Type;
    report::SheetLayout& sheet = r.sheetLayout();
    sheet = report::SheetLayout();
    const Type types[] = {Type::Text, Type::Text, Type::Text,   Type::Number, Type::Date,  Type::Number,
                          Type::Text, Type::Text, Type::Amount, Type::Amount, Type::Amount};
    for (Type t : types) sheet.columns.push_back({QString(), t, t == Type::Amount ? kAmount : QString()});
    auto groups = [](int upTo) {
        std::vector<SheetCell> cells = {SheetCell::field(cGrupo, kGrupoFields)};
        if (upTo >= 1) cells.push_back(SheetCell::field(cConta, kContaFields));
        if (upTo >= 2) cells.push_back(SheetCell::field(cObjeto, kObjetoFields));
        return cells;
    };
    auto totals = [&groups](int level, const char* debit, const char* credit, const char* balance) {
        std::vector<SheetCell> cells = groups(level);
        cells.push_back(SheetCell::fixed(cDescricao, QString()));
        cells.push_back(SheetCell::ofElement(cDebito, QString::fromLatin1(debit)));
        cells.push_back(SheetCell::ofElement(cCredito, QString::fromLatin1(credit)));
        cells.push_back(SheetCell::ofElement(cValor, QString::fromLatin1(balance)));
        return cells;
    };
    const QColor silver(192, 192, 192), grey(230, 230, 230);
    sheet.rows.push_back({QStringLiteral("ppGroupHeaderBand1"), 0, true, false, silver, {}, groups(0)});
    sheet.rows.push_back({QStringLiteral("ppGroupHeaderBand2"), 1, true, false, grey, {}, groups(1)});
    // The cost object has no header line in the report; its movements have one here to collapse into.
    sheet.rows.push_back(
        {QStringLiteral("ppGroupHeaderBand5"),
         2,
         false,
         true,
         {},
         [](const report::FillContext& fill) { return fill.isVisible(fill.report().detail()); },
         groups(2)});
    std::vector<SheetCell> movement = groups(2);
    movement.push_back(SheetCell::field(cEmpresa, {QStringLiteral("CODIGO_EMPRESA")}));
    movement.push_back(SheetCell::field(cData, {QStringLiteral("DATA")}));
    movement.push_back(SheetCell::field(cChave, {QStringLiteral("CHAVE")}));
    movement.push_back(SheetCell::field(cDocumento, {QStringLiteral("DOCUMENTO")}));
    movement.push_back(SheetCell::field(cDescricao, {QStringLiteral("DESCRICAO")}));
    movement.push_back(SheetCell::field(cDebito, {QStringLiteral("VALOR_DEBITO")}));
    movement.push_back(SheetCell::field(cCredito, {QStringLiteral("VALOR_CREDITO")}));
    movement.push_back(SheetCell::field(cValor, {QStringLiteral("VALOR")}));
    sheet.rows.push_back({QStringLiteral("ppDetailBand1"), 3, false, false, {}, {}, movement});
    sheet.rows.push_back({QStringLiteral("ppRodapeObjCusto"),
                          2,
                          false,
                          true,
                          {},
                          {},
                          totals(2, "ppDBCalc13", "ppDBCalc14", "ppTotalObjCusto")});
    sheet.rows.push_back({QStringLiteral("ppGroupFooterBand2"),
                          1,
                          true,
                          false,
                          grey,
                          {},
                          totals(1, "ppDBCalc6", "ppDBCalc5", "ppVariable2")});
    sheet.rows.push_back({QStringLiteral("ppGroupFooterBand1"),
                          0,
                          true,
                          false,
                          silver,
                          {},
                          totals(0, "ppDBCalc8", "ppDBCalc7", "ppVariable3")});
    sheet.rows.push_back(
        {QStringLiteral("ppSummaryBand1"),
         0,
         true,
         false,
         {},
         {},
         {SheetCell::fixed(cGrupo, QString()), SheetCell::ofElement(cDebito, QStringLiteral("ppDBCalc12")),
          SheetCell::ofElement(cCredito, QStringLiteral("ppDBCalc11")),
          SheetCell::ofElement(cValor, QStringLiteral("ppVariable4"))}});
}

// The sheet's words in the current language: headings, the worksheet's name, the total rows' marks.
void translateStatementSheet(report::Report& r) {
    report::SheetLayout& sheet = r.sheetLayout();
    for (size_t c = 0; c < sheet.columns.size(); ++c) sheet.columns[c].title = kSheetTitles[c].text();
    sheet.sheetName = kSheetName.text();
    const std::pair<const char*, ui::TextId> marks[] = {{"ppRodapeObjCusto", kTotalObjeto},
                                                        {"ppGroupFooterBand2", kTotalConta},
                                                        {"ppGroupFooterBand1", kTotalGrupo},
                                                        {"ppSummaryBand1", kTotalGeral}};
    for (report::SheetRow& row : sheet.rows)
        for (const auto& [band, mark] : marks)
            if (row.band == QLatin1String(band))
                for (report::SheetCell& cell : row.cells)
                    if (cell.source == report::SheetCell::Source::Text) cell.text = mark.text();
}

}  // namespace

void TranslateStatementReport(report::Report& r, StatementKind kind) {
    auto apply = [&r](const auto& captions) {
        for (const FixedCaption& c : captions)
            if (auto* label = dynamic_cast<report::Label*>(r.findElement(QString::fromLatin1(c.element))))
                label->setCaption(c.text.text());
    };
    apply(kSharedCaptions);
    translateStatementSheet(r);
    if (kind == StatementKind::Cash) {
        apply(kCashCaptions);
        if (auto* page =
                dynamic_cast<report::SystemVariable*>(r.findElement(QStringLiteral("ppSystemVariable2"))))
            page->setPageTemplate(DM_TR("StatementReport", "Pág. %1/%2").text());
    } else {
        apply(kAccrualCaptions);
    }
}

void LayoutStatementReport(report::Report& r, StatementKind kind) {
    const StatementGeometry& g = kind == StatementKind::Cash ? kCash : kAccrual;
    r.setDocumentName(QStringLiteral("Relatório"));
    r.setPaperSize(210, 297);
    r.setOrientation(report::Orientation::Portrait);
    r.setMargins(6.35, 6.35, 8.0, 6.35);

    report::Band& header = r.pageHeader();
    header.setName(QStringLiteral("ppHeaderBand1"));
    if (kind == StatementKind::Cash)
        cashPageHeader(header);
    else
        accrualPageHeader(header);

    report::Group& group1 = r.addGroup(QStringLiteral("ppGroup1"), QStringLiteral("CODIGO_GRUPO_EMPENHO"));
    report::Group& group2 = r.addGroup(QStringLiteral("ppGroup2"), QStringLiteral("CODIGO_EMPENHO"));
    report::Group& group5 = r.addGroup(QStringLiteral("ppGroup5"), QStringLiteral("OBJETO_CUSTO"));

    report::Band& gh1 = group1.header();
    gh1.setName(QStringLiteral("ppGroupHeaderBand1"));
    gh1.setHeight(5.8);
    gh1.addShape(QStringLiteral("ppShape1"), QColor(192, 192, 192), 0, 1.1, kFullWidth, 4.8);
    text(gh1, QStringLiteral("ppLabel8"), QStringLiteral("Grupo:"), 0.5, 1.3, 10.9, 10, false, false,
         report::Align::Right);
    field(gh1, QStringLiteral("ppDBText2"), QStringLiteral("CODIGO_GRUPO_EMPENHO"), g.grupoCodigo.left, 1.3,
          g.grupoCodigo.width, 10, report::Align::Right);
    auto& grupo = field(gh1, QStringLiteral("ppDBText3"), QStringLiteral("DESCRICAO_GRUPO"),
                        g.grupoDescricao.left, 1.3, g.grupoDescricao.width, 10);
    // The descriptions take the lines they need where their group begins (the band grows).
    grupo.setWordWrap(true);
    gh1.setStretch(true);
    // On a page that starts inside a group or an account, its header comes again marked as continued.
    continued(gh1, QStringLiteral("ppLbGrupoContinuacao"), 1.3, 10);
    grupo.setReminder(kReminderLines);
    group1.setRepeatHeader(true);

    report::Band& gh2 = group2.header();
    gh2.setName(QStringLiteral("ppGroupHeaderBand2"));
    gh2.setHeight(5.3);
    gh2.addShape(QStringLiteral("ppShape3"), QColor(230, 230, 230), 0, 0.5, kFullWidth, 4.8);
    text(gh2, QStringLiteral("ppLabel9"), QStringLiteral("Conta Contábil:"), g.contaCaption.left, 1.6,
         g.contaCaption.width, 8, false, false, report::Align::Right);
    field(gh2, QStringLiteral("ppDBText4"), QStringLiteral("CODIGO_EMPENHO"), g.contaCodigo.left, 1.6,
          g.contaCodigo.width, 8, report::Align::Right);
    auto& conta = field(gh2, QStringLiteral("ppDBText5"), QStringLiteral("DESCRICAO_EMPENHO"),
                        g.contaDescricao.left, 1.6, g.contaDescricao.width, 8);
    conta.setWordWrap(true);
    gh2.setStretch(true);
    continued(gh2, QStringLiteral("ppLbContaContinuacao"), 1.6, 8);
    conta.setReminder(kReminderLines);
    group2.setRepeatHeader(true);

    // The cost object prints no header where it begins; a page that starts among its movements
    // names it in a line of its own, marked as continued.
    report::Band& gh5 = group5.header();
    gh5.setName(QStringLiteral("ppGroupHeaderBand5"));
    gh5.setHeight(0);
    gh5.setContinuedHeight(4.5);
    gh5.setStretch(true);
    text(gh5, QStringLiteral("ppLbObjCustoContinuacao"), QStringLiteral("Objeto de Custo:"), 0, 0.8,
         g.contaDescricao.left - 0.9, 8, false, false, report::Align::Right)
        .setPrintOn(report::PrintOn::Continuation);
    auto& objeto = field(gh5, QStringLiteral("ppDBObjCustoContinuacao"), QStringLiteral("OBJETO_CUSTO"),
                         g.contaDescricao.left, 0.8, kContinuedLeft - 1.0 - g.contaDescricao.left, 8);
    objeto.setWordWrap(true);
    objeto.setPrintOn(report::PrintOn::Continuation);
    objeto.setReminder(kReminderLines);
    continued(gh5, QStringLiteral("ppLbObjCustoContinuacao2"), 0.8, 8);
    group5.setRepeatHeader(true);

    // The outline of a PDF (and of the preview): groups, accounts and cost objects, with the totals
    // of their footers.
    group1.setOutlineFields(kGrupoFields);
    group1.setOutlineTotals(
        {QStringLiteral("ppDBCalc8"), QStringLiteral("ppDBCalc7"), QStringLiteral("ppVariable3")});
    group2.setOutlineFields(kContaFields);
    group2.setOutlineTotals(
        {QStringLiteral("ppDBCalc6"), QStringLiteral("ppDBCalc5"), QStringLiteral("ppVariable2")});
    group5.setOutlineFields(kObjetoFields);
    group5.setOutlineTotals(
        {QStringLiteral("ppDBCalc13"), QStringLiteral("ppDBCalc14"), QStringLiteral("ppTotalObjCusto")});

    report::Band& detail = r.detail();
    detail.setName(QStringLiteral("ppDetailBand1"));
    detail.setHeight(3.7);
    detail.setStretch(true);
    field(detail, QStringLiteral("ppDBText1"), QStringLiteral("CODIGO_EMPRESA"), g.empresa.left, 0,
          g.empresa.width, 6, report::Align::Right);
    field(detail, QStringLiteral("ppDBText19"), QStringLiteral("DATA"), g.data.left, 0, g.data.width, 6)
        .setDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    field(detail, QStringLiteral("ppDBText6"), QStringLiteral("CHAVE"), g.chave.left, 0, g.chave.width, 6);
    // The descriptive texts take the lines they need (the band grows); amounts keep to one line.
    field(detail, QStringLiteral("ppDBText8"), QStringLiteral("DOCUMENTO"), g.documento.left, 0,
          g.documento.width, 6)
        .setWordWrap(true);
    // A cost object stands whole on its first movement in the statement; the others remind of it
    // (it may come again under other accounts).
    auto& objetoMovimento = field(detail, QStringLiteral("ppDBText9"), QStringLiteral("OBJETO_CUSTO"),
                                  g.objetoCusto.left, 0, g.objetoCusto.width, 6);
    objetoMovimento.setWordWrap(true);
    objetoMovimento.setReminder(kReminderLines, true);
    field(detail, QStringLiteral("ppDBText10"), QStringLiteral("DESCRICAO"), g.descricao.left, 0,
          g.descricao.width, 6)
        .setWordWrap(true);
    for (const auto& [name, dataField, box] :
         {std::tuple{"ppDBText18", "VALOR_DEBITO", kDebit},
          std::tuple{"ppDBText17", "VALOR_CREDITO", kCredit}, std::tuple{"ppDBText12", "VALOR", kBalance}}) {
        auto& amount = field(detail, QString::fromLatin1(name), QString::fromLatin1(dataField), box.left, 0,
                             box.width, 7, report::Align::Right);
        amount.setDisplayFormat(kAmount);
        amount.setShrinkToFit(kMinPoints);
    }

    // Footers, innermost first as they print.
    report::Band& f5 = group5.footer();
    f5.setName(QStringLiteral("ppRodapeObjCusto"));
    f5.setHeight(5.3);
    f5.setStretch(true);  // a long cost-object text takes a second line
    f5.addLine(QStringLiteral("LineObjCusto"), kTotalsLeft, 0.3, kFullWidth - 0.15 - kTotalsLeft);
    f5.addShape(QStringLiteral("ShapeObjCusto"), QColor(230, 230, 230), kTotalsLeft, 0.5,
                kFullWidth - 0.15 - kTotalsLeft, 4.8);
    auto& objetoTotal = field(f5, QStringLiteral("ppDBTObjCusto"), QStringLiteral("OBJETO_CUSTO"),
                              g.objTexto.left, 0.8, g.objTexto.width, 8);
    objetoTotal.setVisible(false);
    objetoTotal.setWordWrap(true);
    objetoTotal.setReminder(kReminderLines, true);
    if (kind == StatementKind::Accrual) {
        // The account's code ends with the texts; its caption, right-aligned, ends before it.
        constexpr double codeLeft = kTextsEnd - 13.2;
        text(f5, QStringLiteral("ppLbContaContabil"), QStringLiteral("Conta:"), g.objTexto.right() + 0.6, 0.8,
             codeLeft - 0.6 - g.objTexto.right() - 0.6, 8, false, false, report::Align::Right);
        field(f5, QStringLiteral("ppDBContaContabil"), QStringLiteral("CODIGO_EMPENHO"), codeLeft, 0.8, 13.2,
              8);
    }
    sum(f5, QStringLiteral("ppDBCalc13"), QStringLiteral("VALOR_DEBITO"), kDebit.left, 0.8, kDebit.width, 8);
    sum(f5, QStringLiteral("ppDBCalc14"), QStringLiteral("VALOR_CREDITO"), kCredit.left, 0.8, kCredit.width,
        8);
    balance(f5, QStringLiteral("ppTotalObjCusto"), kBalance.left, 0.8, kBalance.width, 9);

    report::Band& f2 = group2.footer();
    f2.setName(QStringLiteral("ppGroupFooterBand2"));
    f2.setHeight(4.5);
    f2.addShape(QStringLiteral("ppShape4"), QColor(230, 230, 230), kTotalsLeft, 0,
                kFullWidth - 0.15 - kTotalsLeft, 4.8);
    // A rule over each column of sums.
    f2.addLine(QStringLiteral("ppLine11"), kDebit.left, 0, kDebit.width);
    f2.addLine(QStringLiteral("ppLine6"), kCredit.left, 0, kCredit.width);
    f2.addLine(QStringLiteral("ppLine7"), kBalance.left, 0, kBalance.width);
    sum(f2, QStringLiteral("ppDBCalc6"), QStringLiteral("VALOR_DEBITO"), kDebit.left, 0.5, kDebit.width, 8);
    sum(f2, QStringLiteral("ppDBCalc5"), QStringLiteral("VALOR_CREDITO"), kCredit.left, 0.5, kCredit.width,
        8);
    balance(f2, QStringLiteral("ppVariable2"), kBalance.left, 0.5, kBalance.width, 9);

    report::Band& f1 = group1.footer();
    f1.setName(QStringLiteral("ppGroupFooterBand1"));
    f1.setHeight(4.8);
    f1.addShape(QStringLiteral("ppShape2"), QColor(192, 192, 192), kTotalsLeft, 0,
                kFullWidth - 0.15 - kTotalsLeft, 4.8);
    // Where the group's header is hidden, its total line names the group, as the header would.
    text(f1, QStringLiteral("ppLbGrupoTotal"), QStringLiteral("Grupo:"), 1.1, 0.3, 10.3, 9, false, false,
         report::Align::Right)
        .setVisible(false);
    field(f1, QStringLiteral("ppDBGrupoTotalCodigo"), QStringLiteral("CODIGO_GRUPO_EMPENHO"),
          g.grupoCodigo.left, 0.3, g.grupoCodigo.width, 9, report::Align::Right)
        .setVisible(false);
    auto& grupoTotal = field(f1, QStringLiteral("ppDBGrupoTotalDescricao"), QStringLiteral("DESCRICAO_GRUPO"),
                             g.grupoDescricao.left, 0.3, kTextsEnd - g.grupoDescricao.left, 9);
    grupoTotal.setVisible(false);
    grupoTotal.setWordWrap(true);
    f1.setStretch(true);
    sum(f1, QStringLiteral("ppDBCalc8"), QStringLiteral("VALOR_DEBITO"), kDebit.left, 0.3, kDebit.width, 9);
    sum(f1, QStringLiteral("ppDBCalc7"), QStringLiteral("VALOR_CREDITO"), kCredit.left, 0.3, kCredit.width,
        9);
    balance(f1, QStringLiteral("ppVariable3"), kBalance.left, 0.3, kBalance.width, 9, true);

    report::Band& summary = r.summary();
    summary.setName(QStringLiteral("ppSummaryBand1"));
    summary.setHeight(9.0);
    summary.addLine(QStringLiteral("ppLine9"), 0, 1.3, kFullWidth);
    summary.addLine(QStringLiteral("ppLine10"), 0, 6.9, kFullWidth);
    text(summary, QStringLiteral("ppLabel14"), QStringLiteral("Total Geral"), 0, 2.1, 0, 10, true);
    sum(summary, QStringLiteral("ppDBCalc12"), QStringLiteral("VALOR_DEBITO"), kDebit.left, 2.4, kDebit.width,
        9, true);
    sum(summary, QStringLiteral("ppDBCalc11"), QStringLiteral("VALOR_CREDITO"), kCredit.left, 2.4,
        kCredit.width, 9, true);
    balance(summary, QStringLiteral("ppVariable4"), kBalance.left, 2.4, kBalance.width, 9, true);

    report::Band& footer = r.pageFooter();
    footer.setName(QStringLiteral("ppFooterBand1"));
    if (kind == StatementKind::Cash)
        cashPageFooter(footer);
    else
        accrualPageFooter(footer);
    layoutStatementSheet(r);
    TranslateStatementReport(r, kind);
}

void ApplyStatementPrintMode(report::Report& r, bool detalharConta, bool detalharLancamentos) {
    const bool any = detalharConta || detalharLancamentos;
    // Movement lines and their headings print with the entries; the totals with either option.
    for (const char* name : {"ppLabel7", "ppLabel10", "ppLabel2", "ppLabel3", "ppLabel4", "ppLabel5"})
        r.findElement(QString::fromLatin1(name))->setVisible(detalharLancamentos);
    r.detail().setVisible(detalharLancamentos);
    r.band(QStringLiteral("ppGroupHeaderBand1")).setVisible(any);
    r.band(QStringLiteral("ppGroupHeaderBand2")).setVisible(any);
    r.band(QStringLiteral("ppGroupFooterBand2")).setVisible(any);
    for (const char* name : {"ppLine11", "ppLine6", "ppLine7"})
        r.findElement(QString::fromLatin1(name))->setVisible(detalharLancamentos);
    // The cost-object subtotal: one line per cost object when only the accounts are detailed.
    r.band(QStringLiteral("ppRodapeObjCusto")).setVisible(any);
    r.findElement(QStringLiteral("LineObjCusto"))->setVisible(detalharLancamentos);
    r.findElement(QStringLiteral("ShapeObjCusto"))->setVisible(detalharLancamentos);
    r.findElement(QStringLiteral("ppDBTObjCusto"))->setVisible(!detalharLancamentos);
    // The accrual statement names the account on the cost-object line.
    const bool contaNaLinha = detalharConta && !detalharLancamentos;
    for (const char* name : {"ppLbContaContabil", "ppDBContaContabil"})
        if (report::Element* e = r.findElement(QString::fromLatin1(name))) e->setVisible(contaNaLinha);
    r.findElement(QStringLiteral("ppShape2"))->setVisible(any);
    // The group's total line names the group where its header is hidden.
    for (const char* name : {"ppLbGrupoTotal", "ppDBGrupoTotalCodigo", "ppDBGrupoTotalDescricao"})
        r.findElement(QString::fromLatin1(name))->setVisible(!any);
}

namespace {
void setBalance(report::FillContext& fill, const char* balanceName, const char* creditName,
                const char* debitName) {
    const report::Money credit = fill.sum(QString::fromLatin1(creditName));
    const report::Money debit = fill.sum(QString::fromLatin1(debitName));
    fill.setValue(QString::fromLatin1(balanceName), credit - debit);
}
}  // namespace

void SetCostObjectBalance(report::FillContext& fill, bool detalharLancamentos) {
    setBalance(fill, "ppTotalObjCusto", "ppDBCalc14", "ppDBCalc13");
    // Among the movement lines a subtotal only helps where the account has several cost objects.
    if (detalharLancamentos) {
        const QVariant qtde = fill.fieldValue(QStringLiteral("QTDE_OBJCUSTO"));
        fill.setBandVisible(QStringLiteral("ppRodapeObjCusto"), qtde.toLongLong() > 1);
    }
}

void SetAccountBalance(report::FillContext& fill) {
    setBalance(fill, "ppVariable2", "ppDBCalc5", "ppDBCalc6");
}

void SetGroupBalance(report::FillContext& fill) {
    setBalance(fill, "ppVariable3", "ppDBCalc7", "ppDBCalc8");
}

void SetGrandBalance(report::FillContext& fill) {
    setBalance(fill, "ppVariable4", "ppDBCalc11", "ppDBCalc12");
}
