#include "statements/statement_filter_panel.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "data/datamodule_library.h"
#include "data/shared_routines.h"
#include "forms/controls/numedit.h"
#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "platform/core/variant.h"
#include "platform/db/query.h"
#include "platform/db/statement.h"
#include "platform/ui/application.h"
#include "platform/ui/catalogue.h"
#include "platform/ui/dialogs.h"
#include "search/pesquisa_global5.h"

namespace {

// The company list, after "select " and the statement's tag. Oracle's to_char(n,'09') is a blank
// kept for the sign, then two digits, '###' when they do not fit; the stand-ins write it out.
const char* const kEmpresaOracle = R"( * from(
select codigo_empresa,
'('||to_char(codigo_empresa,'09')||') '||razao_social razao_social
from kavel_fis.empresa
where empresa.codigo_empresa IN (select x.codigo_empresa from kavel.empresas_permitidas x)
union all
select (0),
'<Todas>'
from dual
)order by razao_social)";

const char* const kEmpresaSqlite = R"( * from(
select codigo_empresa,
'(' || case when codigo_empresa >= 0 and codigo_empresa <= 99 then ' ' || printf('%02d', codigo_empresa)
            when codigo_empresa < 0 and codigo_empresa >= -99 then '-' || printf('%02d', -codigo_empresa)
            else '###' end || ') ' || ifnull(razao_social, '') razao_social
from kavel_fis.empresa
where empresa.codigo_empresa IN (select x.codigo_empresa from kavel.empresas_permitidas x)
union all
select (0),
'<Todas>'
)order by razao_social)";

// PostgreSQL's || gives Null with a Null name; names sort by their characters' codes.
const char* const kEmpresaPostgres = R"( * from(
select codigo_empresa,
'(' || case when codigo_empresa >= 0 and codigo_empresa <= 99 then ' ' || to_char(codigo_empresa, 'FM00')
            when codigo_empresa < 0 and codigo_empresa >= -99 then '-' || to_char(-codigo_empresa, 'FM00')
            else '###' end || ') ' || coalesce(razao_social, '') razao_social
from kavel_fis.empresa
where empresa.codigo_empresa IN (select x.codigo_empresa from kavel.empresas_permitidas x)
union all
select (0),
'<Todas>'
) empresas order by razao_social COLLATE "C")";

// The company list of a statement: its tag, after "select ", is all that differs.
class EmpresaStatement {
  public:
    explicit EmpresaStatement(const char* tag)
        : oracle_(QByteArray("select ") + tag + kEmpresaOracle),
          sqlite_(QByteArray("select ") + tag + kEmpresaSqlite),
          postgres_(QByteArray("select ") + tag + kEmpresaPostgres),
          statement_{oracle_.constData(), sqlite_.constData(), postgres_.constData()} {}
    const db::Statement& statement() const { return statement_; }

  private:
    QByteArray oracle_, sqlite_, postgres_;
    db::Statement statement_;
};
const EmpresaStatement kEmpresaCaixa("/*PRG#7678*/");
const EmpresaStatement kEmpresaCompetencia("/*PRG#7848*/");

const char* const kValidaObjetoCustoText = R"(SELECT /*PRG# 7823*/ o.codigo_objeto_custo, o.descricao
  FROM kavel_ger.objeto_custo o
 WHERE o.codigo_objeto_custo = :codigo_objeto_custo)";
const db::Statement kValidaObjetoCusto = {kValidaObjetoCustoText, kValidaObjetoCustoText,
                                          kValidaObjetoCustoText};

const char* const kContaText =
    R"(Select ativo, tipo_empenho_financeiro, codigo_grupo_empenho, descricao from kavel_ger.empenho 
 Where codigo_empenho = :codigo_empenho )";
const db::Statement kConta = {kContaText, kContaText, kContaText};

// Wording that differs between the two windows.
struct Wording {
    ui::TextId contaInexistente;
    ui::TextId contaDesativada;
    ui::TextId contaDeOutroGrupo;
    ui::TextId todosObjetos;
};
const Wording kCaixa = {
    DM_TR("TStatementFilterPanel", "Conta Contábil inexistente!!"),
    DM_TR("TStatementFilterPanel", "Conta Contábil Desativada!!"),
    DM_TR("TStatementFilterPanel", "Conta Contábil não pertence ao grupo financeiro informado!!"),
    DM_TR("TStatementFilterPanel", "< Todos >")};
const Wording kCompetencia = {
    DM_TR("TStatementFilterPanel", "Conta contábil inexistente!!"),
    DM_TR("TStatementFilterPanel", "Conta contábil Desativada !!"),
    DM_TR("TStatementFilterPanel", "Conta contábil não pertence ao grupo financeiro informado!!"),
    DM_TR("TStatementFilterPanel", "<Todos>")};

// The titles the searches' statements give their columns, as the search dialogs show them.
[[maybe_unused]] const ui::TextId kColumnTitles[] = {DM_TR("ColumnTitles", "Descrição"),
                                                     DM_TR("ColumnTitles", "Código")};

const Wording& wording(StatementKind kind) {
    return kind == StatementKind::Cash ? kCaixa : kCompetencia;
}

// Positions inside the panel, cash / accrual.
struct At {
    int x, y;
};
struct PanelPositions {
    At empresa, data1, data2, grupo, grupoBusca, grupoNome, conta, contaBusca, contaNome, desconsidera,
        desconsideraBusca, objetos, objetosBusca, filhos;
    At opcoes, filtro;  // the option boxes, in the window's client area
    int width, height;
};
const PanelPositions kCaixaAt = {{122, 19},  {122, 43},  {265, 43}, {122, 67},  {168, 68},  {195, 71},
                                 {122, 91},  {188, 92},  {214, 94}, {122, 116}, {207, 119}, {122, 164},
                                 {208, 165}, {122, 242}, {19, 310}, {235, 309}, 519,        459};
const PanelPositions kCompetenciaAt = {{104, 19},  {104, 43},  {247, 43},  {104, 166}, {150, 167}, {177, 170},
                                       {104, 190}, {170, 191}, {196, 193}, {0, 0},     {0, 0},     {104, 67},
                                       {191, 68},  {104, 144}, {19, 259},  {235, 258}, 488,        403};

const PanelPositions& positions(StatementKind kind) {
    return kind == StatementKind::Cash ? kCaixaAt : kCompetenciaAt;
}

constexpr int kEditHeight = 21;

QToolButton* searchButton(QWidget* parent, const char* name, At at) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);  // flat
    b->setText(QStringLiteral("..."));
    ui::bindText(b, "toolTip", DM_TR("TStatementFilterPanel", "Consulta ..."));
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(at.x, at.y, 20, 20);
    return b;
}

QLabel* descriptionLabel(QWidget* parent, const char* name, At at) {
    auto* l = new QLabel(QStringLiteral("."), parent);
    l->setObjectName(QString::fromLatin1(name));
    // A description comes from the database: shown as written, never read as markup.
    l->setTextFormat(Qt::PlainText);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));  // navy
    l->setPalette(p);
    l->move(at.x, at.y);
    l->resize(300, 15);
    return l;
}

QCheckBox* optionBox(QGroupBox* box, const char* name, ui::TextId caption, At at, bool checked) {
    auto* c = new QCheckBox(box);
    ui::bindText(c, "text", caption);
    c->setObjectName(QString::fromLatin1(name));
    QFont f = c->font();
    f.setBold(false);  // only the box captions are bold
    c->setFont(f);
    c->move(at.x, at.y);
    c->resize(box->width() - at.x - 4, 17);
    c->setChecked(checked);
    return c;
}

QGroupBox* optionGroup(QWidget* parent, const char* name, ui::TextId caption, At at, int w, int h) {
    auto* g = new QGroupBox(parent);
    ui::bindText(g, "title", caption);
    g->setObjectName(QString::fromLatin1(name));
    QFont f = g->font();
    f.setBold(true);
    g->setFont(f);
    g->setGeometry(at.x, at.y, w, h);
    return g;
}

// The lines of a multi-line field that are not blank after trimming.
QStringList filledLines(const QPlainTextEdit* memo) {
    QStringList lines;
    for (const QString& line : memo->toPlainText().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) lines << line;
    return lines;
}

// Calls a key handler from a field's key events (F3 in the cost-object list).
class KeyDownFilter : public QObject {
  public:
    KeyDownFilter(QObject* parent, std::function<void(int&, Qt::KeyboardModifiers)> handler)
        : QObject(parent), handler_(std::move(handler)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        int key = keyEvent->key();
        ui::app().guard(watched, [&] { handler_(key, keyEvent->modifiers()); });
        return key == 0;
    }

  private:
    std::function<void(int&, Qt::KeyboardModifiers)> handler_;
};

enum class DateField { Empty, Invalid, Valid };

DateField readDate(const QLineEdit* edit, double* out) {
    const QString text = edit->text();
    QString digits;
    for (QChar c : text)
        if (c.isDigit()) digits += c;
    if (digits.isEmpty()) return DateField::Empty;
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid()) return DateField::Invalid;
    if (out) *out = core::toDateTime(date);
    return DateField::Valid;
}

}  // namespace

TStatementFilterPanel::TStatementFilterPanel(QDialog* window, StatementKind kind)
    : window_(window),
      kind_(kind),
      qEmpresa_(std::make_unique<db::Query>()),
      qValidaObjetoCusto_(std::make_unique<db::Query>()) {
    qEmpresa_->setObjectName(QStringLiteral("Q_Empresa"));
    qEmpresa_->setDatabaseName(kDataBase);
    qEmpresa_->setStatement(kind == StatementKind::Cash ? kEmpresaCaixa.statement()
                                                        : kEmpresaCompetencia.statement());
    qValidaObjetoCusto_->setObjectName(QStringLiteral("Q_ValidaObjetoCusto"));
    qValidaObjetoCusto_->setDatabaseName(kDataBase);
    qValidaObjetoCusto_->setStatement(kValidaObjetoCusto);
    buildControls();
}

TStatementFilterPanel::~TStatementFilterPanel() = default;

QLabel* TStatementFilterPanel::fieldLabel(ui::TextId caption, int fieldX, int y) {
    // Right-aligned against its field.
    auto* l = new QLabel(Panel1);
    ui::bindText(l, "text", caption);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Kept inside the panel where the field stands close to its left edge.
    const int left = std::max(0, fieldX - 116);
    l->setGeometry(left, y, fieldX - 6 - left, kEditHeight);
    return l;
}

void TStatementFilterPanel::buildControls() {
    const PanelPositions& at = positions(kind_);
    window_->setFixedSize(at.width, at.height);

    Panel1 = new QFrame(window_);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // Aligned to the top under the toolbar, down to the option boxes.
    Panel1->setFixedHeight(std::min(at.opcoes.y, at.filtro.y) - 37 - 3);
    if (auto* layout = qobject_cast<QBoxLayout*>(window_->layout()))
        layout->insertWidget(1, Panel1);
    else
        Panel1->setGeometry(0, 37, at.width, Panel1->height());

    DBLookupComboBox1 = new QComboBox(Panel1);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setGeometry(at.empresa.x, at.empresa.y, 356, kEditHeight);
    fieldLabel(DM_TR("TStatementFilterPanel", "Empresa"), at.empresa.x, at.empresa.y);

    auto dateEdit = [&](const char* name, At pos) {
        auto* e = new QLineEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        e->setInputMask(QStringLiteral("99/99/9999"));
        e->setGeometry(pos.x, pos.y, 140, kEditHeight);
        return e;
    };
    AdrockDateTimeEdit1 = dateEdit("AdrockDateTimeEdit1", at.data1);
    AdrockDateTimeEdit2 = dateEdit("AdrockDateTimeEdit2", at.data2);
    fieldLabel(DM_TR("TStatementFilterPanel", "Período"), at.data1.x, at.data1.y);
    SpeedButtonPeriodo = new QToolButton(Panel1);
    SpeedButtonPeriodo->setObjectName(QStringLiteral("SpeedButtonPeriodo"));
    SpeedButtonPeriodo->setAutoRaise(true);
    SpeedButtonPeriodo->setArrowType(Qt::DownArrow);
    SpeedButtonPeriodo->setFocusPolicy(Qt::NoFocus);
    SpeedButtonPeriodo->setGeometry(at.data2.x + 144, at.data2.y + 1, 20, 20);
    ui::bindText(SpeedButtonPeriodo, "toolTip", DM_TR("TStatementFilterPanel", "Períodos prontos (F4)"));
    PopupPeriodo = new QMenu(Panel1);
    PopupPeriodo->setObjectName(QStringLiteral("PopupPeriodo"));
    const std::pair<const char*, std::pair<ui::TextId, PeriodPreset>> presets[] = {
        {"EsteMes1", {DM_TR("TStatementFilterPanel", "&Este mês"), PeriodPreset::ThisMonth}},
        {"MesPassado1", {DM_TR("TStatementFilterPanel", "&Mês passado"), PeriodPreset::LastMonth}},
        {"EsteTrimestre1", {DM_TR("TStatementFilterPanel", "Este &trimestre"), PeriodPreset::ThisQuarter}},
        {"EsteAno1", {DM_TR("TStatementFilterPanel", "Este &ano"), PeriodPreset::ThisYear}},
        {"AnoPassado1", {DM_TR("TStatementFilterPanel", "Ano &passado"), PeriodPreset::LastYear}},
    };
    for (const auto& [name, preset] : presets) {
        QAction* a = PopupPeriodo->addAction(preset.first.text());
        a->setObjectName(QString::fromLatin1(name));
        ui::bindText(a, "text", preset.first);
        const PeriodPreset which = preset.second;
        QObject::connect(a, &QAction::triggered, a,
                         [this, a, which] { ui::app().guard(a, [this, which] { SetPeriodPreset(which); }); });
    }

    auto numEdit = [&](const char* name, At pos, int width) {
        auto* e = new TNumEdit(Panel1);
        e->setObjectName(QString::fromLatin1(name));
        e->setDecimals(0);
        e->setShowSeparator(true);
        e->setAlignment(Qt::AlignRight);
        e->setGeometry(pos.x, pos.y, width, kEditHeight);
        e->setValue(0);
        return e;
    };
    NumEdit1 = numEdit("NumEdit1", at.grupo, 45);
    fieldLabel(DM_TR("TStatementFilterPanel", "Grupo Financeiro"), at.grupo.x, at.grupo.y);
    SpeedButton8 = searchButton(Panel1, "SpeedButton8", at.grupoBusca);
    Label5 = descriptionLabel(Panel1, "Label5", at.grupoNome);

    NumEdit2 = numEdit("NumEdit2", at.conta, 65);
    fieldLabel(DM_TR("TStatementFilterPanel", "Conta Contábil"), at.conta.x, at.conta.y);
    SpeedButton1 = searchButton(Panel1, "SpeedButton1", at.contaBusca);
    Label6 = descriptionLabel(Panel1, "Label6", at.contaNome);

    auto memo = [&](const char* name, At pos, int w, int h) {
        auto* m = new QPlainTextEdit(Panel1);
        m->setObjectName(QString::fromLatin1(name));
        m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m->setTabChangesFocus(true);
        m->setGeometry(pos.x, pos.y, w, h);
        return m;
    };
    if (kind_ == StatementKind::Cash) {
        memDesconsideraContas = memo("memDesconsideraContas", at.desconsidera, 82, 45);
        fieldLabel(DM_TR("TStatementFilterPanel", "Desconsidera Contas"), at.desconsidera.x,
                   at.desconsidera.y);
        SpeedButton3 = searchButton(Panel1, "SpeedButton3", at.desconsideraBusca);
    }
    Memo1 = memo("Memo1", at.objetos, 82, 73);
    fieldLabel(DM_TR("TStatementFilterPanel", "Objeto Custo"), at.objetos.x, at.objetos.y);
    SpeedButton2 = searchButton(Panel1, "SpeedButton2", at.objetosBusca);

    ckObjetosFilhos = new QCheckBox(Panel1);
    ui::bindText(ckObjetosFilhos, "text", DM_TR("TStatementFilterPanel", "Incluir Objetos Filhos"));
    ckObjetosFilhos->setObjectName(QStringLiteral("ckObjetosFilhos"));
    ckObjetosFilhos->setGeometry(at.filhos.x, at.filhos.y, 170, 17);

    GroupBox1 = optionGroup(window_, "GroupBox1", DM_TR("TStatementFilterPanel", " Opções de Impressão "),
                            at.opcoes, 196, 129);
    CheckBox3 =
        optionBox(GroupBox1, "CheckBox3",
                  kind_ == StatementKind::Cash ? DM_TR("TStatementFilterPanel", "Detalhar por Conta Contábil")
                                               : DM_TR("TStatementFilterPanel", "Detalhar por Conta"),
                  {25, 49}, true);
    CheckBox4 = optionBox(GroupBox1, "CheckBox4", DM_TR("TStatementFilterPanel", "Detalhar por Lançamentos"),
                          {25, 75}, true);

    GroupBox2 =
        optionGroup(window_, "GroupBox2", DM_TR("TStatementFilterPanel", " Filtro "), at.filtro, 232, 130);
    rbtnReceitas =
        optionBox(GroupBox2, "rbtnReceitas", DM_TR("TStatementFilterPanel", "Receitas"), {18, 22}, false);
    rbtnDespesas =
        optionBox(GroupBox2, "rbtnDespesas", DM_TR("TStatementFilterPanel", "Despesas"), {18, 43}, true);
    rbtnCusto = optionBox(GroupBox2, "rbtnCusto", DM_TR("TStatementFilterPanel", "Custo"), {18, 63}, false);
    rbtnAtivo = optionBox(GroupBox2, "rbtnAtivo", DM_TR("TStatementFilterPanel", "Ativo"), {18, 84}, false);
    rbtnPassivo =
        optionBox(GroupBox2, "rbtnPassivo", DM_TR("TStatementFilterPanel", "Passivo"), {18, 104}, false);

    // Handlers.
    NumEdit1->onExit = [this](TNumEdit*) { NumEdit1Exit(); };
    NumEdit2->onExit = [this](TNumEdit*) { NumEdit2Exit(); };
    NumEdit1->onKeyDown = [this](int& key, Qt::KeyboardModifiers m) { NumEdit1KeyDown(key, m); };
    NumEdit2->onKeyDown = [this](int& key, Qt::KeyboardModifiers m) { NumEdit2KeyDown(key, m); };
    Memo1->installEventFilter(
        new KeyDownFilter(Memo1, [this](int& key, Qt::KeyboardModifiers m) { Memo1KeyDown(key, m); }));
    if (memDesconsideraContas)
        memDesconsideraContas->installEventFilter(new KeyDownFilter(
            memDesconsideraContas,
            [this](int& key, Qt::KeyboardModifiers m) { memDesconsideraContasKeyDown(key, m); }));
    auto bind = [](QToolButton* b, std::function<void()> handler) {
        QObject::connect(b, &QToolButton::clicked, b, [b, handler] { ui::app().guard(b, handler); });
    };
    bind(SpeedButton8, [this] { SpeedButton8Click(); });
    bind(SpeedButton1, [this] { SpeedButton1Click(); });
    bind(SpeedButton2, [this] { SpeedButton2Click(); });
    if (SpeedButton3) bind(SpeedButton3, [this] { SpeedButton3Click(); });
    bind(SpeedButtonPeriodo, [this] { SpeedButtonPeriodoClick(); });
    for (QLineEdit* date : {AdrockDateTimeEdit1, AdrockDateTimeEdit2})
        date->installEventFilter(new KeyDownFilter(date, [this](int& key, Qt::KeyboardModifiers m) {
            if (key != Qt::Key_F4 || m != Qt::NoModifier) return;
            key = 0;
            SpeedButtonPeriodoClick();
        }));
}

void TStatementFilterPanel::SpeedButtonPeriodoClick() {
    // Shown and left to the event loop: the choice comes back through the menu's actions.
    PopupPeriodo->popup(AdrockDateTimeEdit1->mapToGlobal(QPoint(0, AdrockDateTimeEdit1->height())));
    if (!PopupPeriodo->actions().isEmpty()) PopupPeriodo->setActiveAction(PopupPeriodo->actions().first());
}

void TStatementFilterPanel::SetPeriodPreset(PeriodPreset preset) {
    const auto [from, to] = presetPeriod(preset, core::toQDateTime(GetDataHoraServidor()).date());
    AdrockDateTimeEdit1->setText(core::dateToString(core::toDateTime(from)));
    AdrockDateTimeEdit2->setText(core::dateToString(core::toDateTime(to)));
}

RememberedFilter TStatementFilterPanel::CurrentFilter() const {
    RememberedFilter f;
    f.company = companyCode();
    f.from = AdrockDateTimeEdit1->text();
    f.to = AdrockDateTimeEdit2->text();
    f.group = std::llround(groupCode());
    f.account = std::llround(accountCode());
    f.costObjects = filledLines(Memo1);
    f.children = ckObjetosFilhos->isChecked();
    if (memDesconsideraContas) f.skipAccounts = filledLines(memDesconsideraContas);
    const std::pair<QCheckBox*, QChar> classes[] = {{rbtnReceitas, u'R'},
                                                    {rbtnDespesas, u'D'},
                                                    {rbtnCusto, u'C'},
                                                    {rbtnAtivo, u'A'},
                                                    {rbtnPassivo, u'P'}};
    for (const auto& [box, letter] : classes)
        if (box->isChecked()) f.classes += letter;
    f.detailAccount = CheckBox3->isChecked();
    f.detailEntries = CheckBox4->isChecked();
    return f;
}

void TStatementFilterPanel::RestoreFilter(const RememberedFilter& f) {
    const int company = DBLookupComboBox1->findData(f.company);
    if (company >= 0) DBLookupComboBox1->setCurrentIndex(company);
    for (const auto& [edit, text] :
         {std::pair{AdrockDateTimeEdit1, f.from}, std::pair{AdrockDateTimeEdit2, f.to}})
        if (QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid()) edit->setText(text);
    auto exists = [](const char* table, const char* column, qint64 code) {
        return !GetValorCampo(QString::fromLatin1(table), QString::fromLatin1(column),
                              QString::fromLatin1(column), QString(), core::Variant::int64(code))
                    .isNullOrEmpty();
    };
    const qint64 group =
        f.group != 0 && exists("kavel_ger.grupo_empenho", "codigo_grupo_empenho", f.group) ? f.group : 0;
    NumEdit1->setValue(static_cast<double>(group));
    // The account passes only as the account field would let it pass.
    qint64 account = 0;
    if (f.account != 0) {
        db::Query q;
        q.setDatabaseName(kDataBase);
        q.setStatement(kConta);
        q.paramByName(QStringLiteral("codigo_empenho")).setAsFloat(static_cast<double>(f.account));
        q.open();
        if (!q.isEmpty() && q.fieldByName(QStringLiteral("ativo")).asInteger() != 0 &&
            q.fieldByName(QStringLiteral("tipo_empenho_financeiro")).asInteger() != 0 &&
            (group == 0 ||
             std::llround(q.fieldByName(QStringLiteral("codigo_grupo_empenho")).asFloat()) == group))
            account = f.account;
        q.close();
    }
    NumEdit2->setValue(static_cast<double>(account));
    QStringList objetos;
    for (const QString& line : f.costObjects) {
        bool ok = false;
        const qint64 code = line.trimmed().toLongLong(&ok);
        if (ok && exists("kavel_ger.objeto_custo", "codigo_objeto_custo", code)) objetos << line.trimmed();
    }
    Memo1->setPlainText(objetos.join(QLatin1Char('\n')));
    ckObjetosFilhos->setChecked(f.children);
    if (memDesconsideraContas) {
        QStringList contas;
        for (const QString& line : f.skipAccounts) {
            bool ok = false;
            const qint64 code = line.trimmed().toLongLong(&ok);
            if (ok && exists("kavel_ger.empenho", "codigo_empenho", code)) contas << line.trimmed();
        }
        memDesconsideraContas->setPlainText(contas.join(QLatin1Char('\n')));
    }
    const std::pair<QCheckBox*, QChar> classes[] = {{rbtnReceitas, u'R'},
                                                    {rbtnDespesas, u'D'},
                                                    {rbtnCusto, u'C'},
                                                    {rbtnAtivo, u'A'},
                                                    {rbtnPassivo, u'P'}};
    for (const auto& [box, letter] : classes) box->setChecked(f.classes.contains(letter));
    CheckBox3->setChecked(f.detailAccount);
    CheckBox4->setChecked(f.detailEntries);
    // The descriptions of what was put back; both codes pass their checks by now.
    NumEdit1Exit();
    NumEdit2Exit();
}

void TStatementFilterPanel::setFilterTabOrder(const QList<QWidget*>& toolbar, bool toolbarFirst) {
    QList<QWidget*> panel = {DBLookupComboBox1, AdrockDateTimeEdit1, AdrockDateTimeEdit2};
    if (kind_ == StatementKind::Cash)
        panel += {NumEdit1, NumEdit2, memDesconsideraContas, Memo1, ckObjetosFilhos};
    else
        panel += {Memo1, ckObjetosFilhos, NumEdit1, NumEdit2};
    panel += {CheckBox3, CheckBox4, rbtnReceitas, rbtnDespesas, rbtnCusto, rbtnAtivo, rbtnPassivo};
    QList<QWidget*> order = toolbarFirst ? toolbar + panel : panel + toolbar;
    for (int i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

void TStatementFilterPanel::FilterPanelShow() {
    db::Query& q = *qEmpresa_;
    q.close();
    q.open();
    DBLookupComboBox1->clear();
    for (q.first(); !q.eof(); q.next()) {
        const int codigo = static_cast<int>(q.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger());
        // Every company, the list's own entry, in the session's language.
        const QString nome = codigo == 0 ? DM_TR("TStatementFilterPanel", "<Todas>").text()
                                         : q.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString();
        DBLookupComboBox1->addItem(nome, codigo);
    }
    q.close();
    DBLookupComboBox1->setCurrentIndex(
        DBLookupComboBox1->findData(static_cast<int>(GetEmpresaAtual().toInt64())));
    if (kind_ == StatementKind::Accrual) {
        const QString hoje = core::dateToString(GetDataHoraServidor());
        AdrockDateTimeEdit1->setText(hoje);
        AdrockDateTimeEdit2->setText(hoje);
    }
}

int TStatementFilterPanel::companyCode() const {
    const QVariant v = DBLookupComboBox1->currentData();
    return v.isValid() ? v.toInt() : -1;
}

QString TStatementFilterPanel::companyText() const {
    return DBLookupComboBox1->currentIndex() < 0 ? QString() : DBLookupComboBox1->currentText();
}

double TStatementFilterPanel::groupCode() const {
    return static_cast<double>(NumEdit1->value());
}

double TStatementFilterPanel::accountCode() const {
    return static_cast<double>(NumEdit2->value());
}

bool TStatementFilterPanel::periodStart(double* date) const {
    return readDate(AdrockDateTimeEdit1, date) == DateField::Valid;
}

bool TStatementFilterPanel::periodEnd(double* date) const {
    return readDate(AdrockDateTimeEdit2, date) == DateField::Valid;
}

void TStatementFilterPanel::NumEdit1Exit() {
    const double grupo = groupCode();
    if (grupo != 0) {
        const core::Variant descricao = GetValorCampo(
            QStringLiteral("kavel_ger.grupo_empenho"), QStringLiteral("descricao"),
            QStringLiteral("codigo_grupo_empenho"), QString(), core::Variant::int64(std::llround(grupo)));
        Label5->setText(descricao.isNullOrEmpty() ? QString() : descricao.toString());
        if (Label5->text().isEmpty()) {
            NumEdit1->setFocus();
            throw core::Exception(DM_TR("TStatementFilterPanel", "Grupo Financeiro inválido !").text());
        }
    } else {
        Label5->setText(DM_TR("TStatementFilterPanel", "< Todos >").text());
    }
}

void TStatementFilterPanel::warnAndRefocus(QWidget* control, const QString& text) {
    ui::dialogs().message(text, ui::MsgType::Warning, ui::mbOK);
    control->setFocus();
    core::abort();
}

void TStatementFilterPanel::NumEdit2Exit() {
    const double conta = accountCode();
    if (conta == 0) {
        Label6->setText(DM_TR("TStatementFilterPanel", "< Todos >").text());
        return;
    }
    db::Query q;
    q.setDatabaseName(kDataBase);
    q.setStatement(kConta);
    q.paramByName(QStringLiteral("codigo_empenho")).setAsFloat(conta);
    q.open();
    const bool found = !q.isEmpty();
    Label6->setText(found ? q.fieldByName(QStringLiteral("descricao")).asString() : QString());
    const Wording& w = wording(kind_);
    if (!found) warnAndRefocus(NumEdit2, w.contaInexistente.text());
    const qint64 ativo = q.fieldByName(QStringLiteral("ativo")).asInteger();
    const qint64 financeiro = q.fieldByName(QStringLiteral("tipo_empenho_financeiro")).asInteger();
    const double grupoDaConta = q.fieldByName(QStringLiteral("codigo_grupo_empenho")).asFloat();
    q.close();
    if (ativo == 0) warnAndRefocus(NumEdit2, w.contaDesativada.text());
    if (financeiro == 0)
        warnAndRefocus(NumEdit2,
                       DM_TR("TStatementFilterPanel", "Conta Contábil não ativada para Financeiro!!").text());
    const double grupo = groupCode();
    if (grupo != 0 && grupo != grupoDaConta) warnAndRefocus(NumEdit2, w.contaDeOutroGrupo.text());
}

void TStatementFilterPanel::NumEdit1KeyDown(int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_F3) SpeedButton8->click();
}

void TStatementFilterPanel::NumEdit2KeyDown(int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_F3) SpeedButton1->click();
}

// Every field with a search button opens its search with F3, the cash window's two lists too: a
// user on the keyboard has no other way to the search (the buttons take no focus).
void TStatementFilterPanel::Memo1KeyDown(int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_F3) SpeedButton2->click();
}

void TStatementFilterPanel::memDesconsideraContasKeyDown(int& key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_F3 && SpeedButton3) SpeedButton3->click();
}

QString TStatementFilterPanel::groupSearchSql() {
    return QStringLiteral(
        "SELECT descricao \"Descrição\",        codigo_grupo_empenho \"Código\"   FROM "
        "KAVEL_GER.grupo_empenho ");
}

QString TStatementFilterPanel::accountSearchSql(double group) {
    QString sql = QStringLiteral(
        "SELECT descricao \"Descrição\",        codigo_empenho \"Código\"   FROM KAVEL_GER.empenho  WHERE "
        "ativo = 1  "
        "  And tipo_empenho_financeiro = 1 ");
    // The group comes from a numeric field: written as a whole number, never as typed text.
    if (group != 0)
        sql +=
            QStringLiteral("   And codigo_grupo_empenho = %1 ").arg(static_cast<qint64>(std::llround(group)));
    return sql;
}

QString TStatementFilterPanel::costObjectSearchSql() {
    return QStringLiteral(
        "SELECT descricao \"Descrição\",        codigo_objeto_custo \"Código\"   FROM KAVEL_GER.objeto_custo "
        " Where "
        "ativo = 1 ");
}

void TStatementFilterPanel::SpeedButton8Click() {
    NumEdit1->setFocus();
    const core::Variant codigo =
        F_PesquisaGlobal5->Open(groupSearchSql(), 2, 1, 1, pgSingle, QStringLiteral("Descrição"));
    if (codigo.isNullOrEmpty()) return;
    NumEdit1->setValue(codigo.toDouble());
    NumEdit1Exit();
}

void TStatementFilterPanel::SpeedButton1Click() {
    NumEdit2->setFocus();
    if (NumEdit1->text().trimmed().isEmpty()) NumEdit1->setText(QStringLiteral("0"));
    const core::Variant codigo = F_PesquisaGlobal5->Open(accountSearchSql(groupCode()), 2, 1, 1, pgWordSearch,
                                                         QStringLiteral("Descrição"));
    if (codigo.isNullOrEmpty()) return;
    NumEdit2->setValue(codigo.toDouble());
    NumEdit2Exit();
}

void TStatementFilterPanel::SpeedButton2Click() {
    Memo1->setFocus();
    const core::Variant codigo =
        F_PesquisaGlobal5->Open(costObjectSearchSql(), 2, 1, 3, pgWordSearch, QStringLiteral("Descrição"));
    if (codigo.isNullOrEmpty()) return;
    Memo1->appendPlainText(codigo.toString());
}

void TStatementFilterPanel::SpeedButton3Click() {
    memDesconsideraContas->setFocus();
    if (NumEdit1->text().trimmed().isEmpty()) NumEdit1->setText(QStringLiteral("0"));
    const core::Variant codigo = F_PesquisaGlobal5->Open(accountSearchSql(groupCode()), 2, 1, 1, pgWordSearch,
                                                         QStringLiteral("Descrição"));
    if (codigo.isNullOrEmpty()) return;
    memDesconsideraContas->appendPlainText(codigo.toString());
}

TStatementFilterPanel::Captions TStatementFilterPanel::ResolveStatementFilter(db::Query& statementQuery,
                                                                              bool disregardAccounts) {
    // The period: both ends are needed (the statement of no period would be empty without a word).
    double inicio = 0, fim = 0;
    const DateField d1 = readDate(AdrockDateTimeEdit1, &inicio);
    const DateField d2 = readDate(AdrockDateTimeEdit2, &fim);
    if (d1 == DateField::Empty)
        warnAndRefocus(AdrockDateTimeEdit1,
                       DM_TR("TStatementFilterPanel", "Informe a data inicial do período.").text());
    if (d1 == DateField::Invalid)
        warnAndRefocus(AdrockDateTimeEdit1, DM_TR("TStatementFilterPanel", "Data inicial inválida.").text());
    if (d2 == DateField::Empty)
        warnAndRefocus(AdrockDateTimeEdit2,
                       DM_TR("TStatementFilterPanel", "Informe a data final do período.").text());
    if (d2 == DateField::Invalid)
        warnAndRefocus(AdrockDateTimeEdit2, DM_TR("TStatementFilterPanel", "Data final inválida.").text());
    if (inicio > fim)
        warnAndRefocus(
            AdrockDateTimeEdit2,
            DM_TR("TStatementFilterPanel", "A data final deve ser maior que a data inicial.").text());

    statementQuery.close();
    DeleteClausulaIn(1);
    if (disregardAccounts) DeleteClausulaIn(2);

    Captions captions;
    const QStringList objetos = filledLines(Memo1);
    if (objetos.isEmpty()) {
        statementQuery.paramByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).setAsInteger(0);
        captions.objetoCusto = wording(kind_).todosObjetos.text();
    } else {
        db::Query& q = *qValidaObjetoCusto_;
        QString descricaoUnica;
        for (const QString& line : objetos) {
            q.close();
            q.paramByName(QStringLiteral("codigo_objeto_custo")).setAsString(line);
            q.open();
            if (q.isEmpty()) {
                q.close();
                ui::dialogs().message(
                    DM_TR("TStatementFilterPanel", "Objeto Custo (%1) não cadastrado!").text().arg(line),
                    ui::MsgType::Error, ui::mbOK);
                Memo1->setFocus();
                core::abort();
            }
            statementQuery.paramByName(QStringLiteral("CODIGO_OBJETO_CUSTO")).setAsInteger(1);
            const qint64 codigo = q.fieldByName(QStringLiteral("codigo_objeto_custo")).asInteger();
            InsertClausulaIn(1, core::Variant::integer(static_cast<int32_t>(codigo)));
            if (!captions.objetoCusto.isEmpty()) captions.objetoCusto += QStringLiteral(" - ");
            captions.objetoCusto += QString::number(codigo);
            descricaoUnica = q.fieldByName(QStringLiteral("descricao")).asString();
        }
        q.close();
        if (objetos.size() == 1) captions.objetoCusto += QStringLiteral(" - ") + descricaoUnica;
    }

    if (disregardAccounts && memDesconsideraContas && !memDesconsideraContas->toPlainText().isEmpty()) {
        for (const QString& line : filledLines(memDesconsideraContas)) {
            const double conta = core::stringToFloat(line.trimmed());  // ConvertError for a non-number
            InsertClausulaIn(2, core::Variant::dbl(conta));
            if (!captions.desconsideraContas.isEmpty()) captions.desconsideraContas += QStringLiteral(" - ");
            captions.desconsideraContas += line.trimmed();
        }
    }
    return captions;
}

void TStatementFilterPanel::BindStatementParameters(db::Query& q) {
    const int empresa = companyCode();
    if (empresa < 0)
        q.paramByName(QStringLiteral("empresa")).clear();  // no company chosen: nothing matches
    else
        q.paramByName(QStringLiteral("empresa")).setAsInteger(empresa);
    q.paramByName(QStringLiteral("grupo")).setAsFloat(groupCode());
    q.paramByName(QStringLiteral("empenho")).setAsFloat(accountCode());
    double inicio = 0, fim = 0;
    if (periodStart(&inicio))
        q.paramByName(QStringLiteral("data_inicial")).setAsDate(inicio);
    else
        q.paramByName(QStringLiteral("data_inicial")).clear();
    if (periodEnd(&fim))
        q.paramByName(QStringLiteral("data_final")).setAsDate(fim);
    else
        q.paramByName(QStringLiteral("data_final")).clear();
    q.paramByName(QStringLiteral("incluir_filhos"))
        .setAsString(ckObjetosFilhos->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    auto classe = [&q](const char* name, QCheckBox* box, const char* letter) {
        db::Param& p = q.paramByName(QString::fromLatin1(name));
        if (box->isChecked())
            p.setAsString(QString::fromLatin1(letter));
        else
            p.clear();
    };
    classe("ativo", rbtnAtivo, "A");
    classe("passivo", rbtnPassivo, "P");
    classe("tipo_custo", rbtnCusto, "C");
    classe("despesa", rbtnDespesas, "D");
    classe("receita", rbtnReceitas, "R");
}
