/*
 * Builds the window shared by the search dialogs and the field search on top of it. Showing the
 * window puts every control under the key filter and then runs FormShow. A key press is matched
 * against the popup menus, whose actions end in the same handlers as the toolbar buttons, and
 * these close the dialog with a result. For a search, writeCondition turns the controls' state
 * into query text, the query is opened by the caller, and confirmSingleMatch decides whether to
 * close, move to the grid or let the caller go on. Query is the shared state: the grid's model and
 * the search functions all work on it.
 */
#include "search/search_window.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>
#include <QTableView>
#include <QToolButton>

#include "platform/core/error.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/query_model.h"
#include "platform/ui/window_font.h"
#include "search/query_frame.h"

namespace {
// The operators of the field search, as the lists show them (the search reads their own names).
[[maybe_unused]] const ui::TextId kOperatorTitles[] = {DM_TR("TPesquisaCampoForm", "Iniciado"),
                                                       DM_TR("TPesquisaCampoForm", "Finalizado"),
                                                       DM_TR("TPesquisaCampoForm", "Contendo")};
}  // namespace

namespace search {

// Qt stacks override cursors, so each one set needs one restore. Tying the pair to an object's
// life keeps them matched when an exception leaves the scope, and lets waits nest.
WaitCursor::WaitCursor() {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

PopupKeys::PopupKeys(QWidget* window) : QObject(window), window_(window) {}

void PopupKeys::assign(QWidget* control, QMenu* menu) {
    menus_.emplace_back(control, menu);
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in its viewport's coordinates, other widgets in their
    // own; mapping from the wrong one would shift the menu by the headers. The menu is the
    // connection's context, so the connection ends with it.
    connect(control, &QWidget::customContextMenuRequested, menu, [control, menu](const QPoint& pos) {
        const auto* area = qobject_cast<QAbstractScrollArea*>(control);
        menu->popup(area ? area->viewport()->mapToGlobal(pos) : control->mapToGlobal(pos));
    });
}

// Controls created after this call are not watched until the next one. Calling it again is
// harmless: Qt keeps one installation of a filter per object and only moves it to the front.
void PopupKeys::watch() {
    window_->installEventFilter(this);
    for (QWidget* child : window_->findChildren<QWidget*>()) child->installEventFilter(this);
}

// Returning true consumes the key press, so neither the control nor QDialog's own Enter and Escape
// handling sees it; false lets it go on as usual.
bool PopupKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto* control = qobject_cast<QWidget*>(watched);
    // Keys of a window of its own (an open drop-down list) are that window's.
    if (!control || control->window() != window_) return false;
    return dispatch(control, static_cast<QKeyEvent*>(event));
}

// Looks for the key from the focused control outwards, so the nearest control's menu wins, and
// stops at the window, leaving its parent's menus alone. A disabled item is passed over and the
// search goes on. Keypad Enter arrives as Key_Enter with the keypad modifier; both are normalised
// so that it equals a plain Return.
bool PopupKeys::dispatch(QWidget* control, QKeyEvent* event) {
    int key = event->key();
    if (key == Qt::Key_Enter) key = Qt::Key_Return;  // the keypad's Enter is Enter too
    Qt::KeyboardModifiers modifiers = event->modifiers();
    modifiers.setFlag(Qt::KeypadModifier, false);
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key)));
    for (QWidget* w = control; w; w = w == window_ ? nullptr : w->parentWidget()) {
        for (const auto& [owner, menu] : menus_) {
            if (owner != w || !menu) continue;
            for (QAction* action : menu->actions()) {
                if (action->isSeparator() || action->shortcut() != pressed) continue;
                if (!action->isEnabled()) continue;
                action->trigger();
                return true;
            }
        }
    }
    return false;
}

}  // namespace search

TPesquisaForm::TPesquisaForm(const QString& objectName, ui::TextId pesquisarCaption, QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Pesquisa "));
    ui::useWindowFont(this);

    Query = new db::Query(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->setDatabaseName(QStringLiteral("Data_Base"));
    DataSource1 = new ui::QueryModel(Query, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Toolbar on a white panel.
    auto* toolPanel = new QFrame(this);
    toolPanel->setObjectName(QStringLiteral("Panel_ToolBar"));
    // Without this the panel would not paint the white Window colour set in its palette.
    toolPanel->setAutoFillBackground(true);
    QPalette white = toolPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    toolPanel->setPalette(white);
    auto* toolPanelLayout = new QHBoxLayout(toolPanel);
    toolPanelLayout->setContentsMargins(2, 4, 2, 2);
    ToolBar2 = new QWidget(toolPanel);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    toolBar_ = new QHBoxLayout(ToolBar2);
    toolBar_->setContentsMargins(0, 0, 0, 0);
    toolBar_->setSpacing(0);
    toolBar_->addStretch(1);
    toolPanelLayout->addWidget(ToolBar2);
    layout->addWidget(toolPanel);

    B_OK = newToolButton("B_OK", "&OK");
    B_Cancela = newToolButton("B_Cancela", "&Cancela");

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    searchBar_ = new QHBoxLayout(Panel1);
    searchBar_->setContentsMargins(4, 4, 4, 4);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    layout->addWidget(Panel1);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setShowGrid(true);
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    DBGrid1->horizontalHeader()->setHighlightSections(false);
    QFont titles = DBGrid1->horizontalHeader()->font();
    titles.setBold(true);
    DBGrid1->horizontalHeader()->setFont(titles);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DataSource1->attachView(DBGrid1);
    layout->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // The shortcut set here is both what the menu displays and what PopupKeys::dispatch compares
    // with the pressed key.
    const auto item = [](QMenu* menu, const char* name, const QString& caption, QKeySequence shortcut) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(shortcut);
        // Only the window's key rule runs the item (see search::PopupKeys).
        a->setShortcutContext(Qt::WidgetShortcut);
        return a;
    };
    Pesquisar1 = item(PopupMenu1, "Pesquisar1", pesquisarCaption.text(), QKeySequence(Qt::Key_F3));
    PopupMenu1->addSeparator();
    OK1 = item(PopupMenu1, "OK1", QStringLiteral("OK"), QKeySequence(Qt::Key_Return));
    Cancela1 = item(PopupMenu1, "Cancela1", QStringLiteral("Cancela"), QKeySequence(Qt::Key_Escape));
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));

    ui::bindText(this, "windowTitle", DM_TR("TPesquisaForm", "Pesquisa "));
    ui::bindText(B_OK, "text", DM_TR("TPesquisaForm", "&OK"));
    ui::bindText(B_Cancela, "text", DM_TR("TPesquisaForm", "&Cancela"));
    ui::bindText(Pesquisar1, "text", pesquisarCaption);
    ui::bindText(OK1, "text", DM_TR("TPesquisaForm", "OK"));
    ui::bindText(Cancela1, "text", DM_TR("TPesquisaForm", "Cancela"));

    popupKeys_ = new search::PopupKeys(this);
    popupKeys_->assign(this, PopupMenu1);
    popupKeys_->assign(DBGrid1, PopupMenu1);

    connect(B_OK, &QToolButton::clicked, this, &TPesquisaForm::B_OKClick);
    connect(B_Cancela, &QToolButton::clicked, this, &TPesquisaForm::B_CancelaClick);
    connect(OK1, &QAction::triggered, this, &TPesquisaForm::OK1Click);
    connect(Cancela1, &QAction::triggered, this, &TPesquisaForm::Cancela1Click);
    // DBGrid1DblClick is virtual, so a derived dialog's override runs although the connection is
    // made here.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TPesquisaForm::DBGrid1DblClick);
}

// The stretch must stay the last item to keep the controls at the left. With the stretch alone the
// count is 1 and the first control goes to index 0; the next goes to index 1, to its right.
void TPesquisaForm::addToToolBar(QWidget* control) {
    toolBar_->insertWidget(toolBar_->count() - 1, control);
}

QToolButton* TPesquisaForm::newToolButton(const char* name, const char* caption) {
    auto* b = new QToolButton(ToolBar2);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(caption));
    b->setAutoRaise(true);
    b->setMinimumSize(65, 26);
    QFont bold = b->font();
    bold.setBold(true);
    b->setFont(bold);
    addToToolBar(b);
    return b;
}

QWidget* TPesquisaForm::newDivider() {
    auto* divider = new QFrame(ToolBar2);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    return divider;
}

// The menu item, the double click and a search with a single match all come through here, so there
// is one way to confirm.
void TPesquisaForm::B_OKClick() {
    ui::app().guard(this, [this] { done(ui::mrOk); });
}

void TPesquisaForm::B_CancelaClick() {
    ui::app().guard(this, [this] { done(ui::mrCancel); });
}

void TPesquisaForm::OK1Click() {
    ui::app().guard(this, [this] { B_OKClick(); });
}

void TPesquisaForm::Cancela1Click() {
    ui::app().guard(this, [this] { B_CancelaClick(); });
}

void TPesquisaForm::DBGrid1DblClick() {
    ui::app().guard(this, [this] { B_OKClick(); });
}

// resultField counts from 1, so 3 reads field(2); the range is not checked here. A closed or empty
// query gives Null.
core::Variant TPesquisaForm::currentValue(int resultField) const {
    if (!Query->isActive() || Query->isEmpty()) return core::Variant::null();
    return Query->field(resultField - 1).asVariant();
}

void TPesquisaForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Controls added since the last showing are watched too.
    popupKeys_->watch();
    ui::app().guard(this, [this] { FormShow(); });
}

// Uses the frame with its title bar, because move() places the frame of a window. An 800 x 600
// frame on an available area of 1920 x 1040 at the origin goes to 560, 220. With no screen the
// window stays where it is.
void TPesquisaForm::centreOnScreen() {
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

TPesquisaCampoForm::TPesquisaCampoForm(const QString& objectName, ui::TextId pesquisarCaption,
                                       const QStringList& operators, ui::TextId localizarCaption,
                                       QWidget* parent)
    : TPesquisaForm(objectName, pesquisarCaption, parent) {
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // Each operator shows in the session's language and holds its own name, which the search reads.
    for (const QString& op : operators) ComboBox2->addItem(op, op);
    ui::onLanguageChange(ComboBox2, [this] {
        for (int i = 0; i < ComboBox2->count(); ++i) {
            const QByteArray op = ComboBox2->itemData(i).toString().toUtf8();
            ComboBox2->setItemText(i, QCoreApplication::translate("TPesquisaCampoForm", op.constData()));
        }
    });
    // The three buttons exclude each other because they share a parent; moving one elsewhere would
    // let two be checked.
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));

    Localizar1 = PopupMenu2->addAction(localizarCaption.text());
    ui::bindText(Localizar1, "text", localizarCaption);
    ui::bindText(RadioMaiuscula, "text", DM_TR("TPesquisaCampoForm", "&Maiúsculas"));
    ui::bindText(RadioMinuscula, "text", DM_TR("TPesquisaCampoForm", "Mi&núsculas"));
    ui::bindText(RadioIdentico, "text", DM_TR("TPesquisaCampoForm", "&Idêntico"));
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    // The same key as OK1: Enter searches from a control that was given PopupMenu2, since the
    // nearest menu wins, and confirms where only PopupMenu1 is found.
    Localizar1->setShortcut(QKeySequence(Qt::Key_Return));
    Localizar1->setShortcutContext(Qt::WidgetShortcut);
}

// The returned layout has no parent yet; the caller must add it to another layout or widget, which
// then owns it.
QBoxLayout* TPesquisaCampoForm::newCaseModes() {
    auto* modes = new QVBoxLayout;
    modes->setSpacing(0);
    modes->addWidget(RadioMaiuscula);
    modes->addWidget(RadioMinuscula);
    modes->addWidget(RadioIdentico);
    return modes;
}

// The item shows the title but carries the real field name, which writeCondition reads. Refilling
// drops the user's choice and selects the first field. With no fields the list stays empty, and
// the search then gets an empty name, which replaceWhere accepts.
void TPesquisaCampoForm::fillFieldList() {
    ComboBox1->clear();
    for (int i = 0; i < Query->fieldCount(); ++i) {
        const QString name = Query->field(i).name();
        ComboBox1->addItem(ui::columnTitle(name), name);
    }
}

// Only rewrites the text and binds the value; the caller still has to open the query. Field NOME,
// "Iniciado", the text "jo" and upper case give Upper("NOME") LIKE with the value JO%.
void TPesquisaCampoForm::writeCondition() {
    search::CaseMode mode = search::CaseMode::Maiusculas;
    if (RadioMinuscula->isChecked()) mode = search::CaseMode::Minusculas;
    if (RadioIdentico->isChecked()) mode = search::CaseMode::Identico;
    search::replaceWhere(*Query, ComboBox1->currentData().toString(), ComboBox2->currentData().toString(),
                         Word_Search->text(), mode);
}

// Needs an open query. Returns normally only when there are no rows; otherwise it leaves by
// core::Abort, so the caller's code after the call is the handling of an empty result.
void TPesquisaCampoForm::confirmSingleMatch(bool toGrid) {
    switch (search::countMatches(*Query)) {
        case search::Matches::One:
            // countMatches has left the query on its only row, so confirming takes that row.
            B_OKClick();
            throw core::Abort();
        case search::Matches::Several:
            // The user goes on in the grid, on the first match, whatever started the search: left
            // in the search bar, the next Tab and arrow key would silently change the field
            // searched and Enter would confirm a row nobody looked at.
            DataSource1->showCurrentRow();
            if (toGrid) DBGrid1->setFocus(Qt::OtherFocusReason);
            throw core::Abort();
        case search::Matches::None:
            break;
    }
}

// Sorts ascending on every click, unlike OrdenaPorTitulo, and keeps the current search condition.
// A failure to open passes to the caller with the new order still in the text.
void TPesquisaCampoForm::sortByTitle(int column) {
    search::WaitCursor wait;
    search::replaceOrderBy(*Query, DataSource1->fieldName(column));
    Query->open();
}
