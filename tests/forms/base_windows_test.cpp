/*
 * Drives the base windows with real Qt key and mouse events and checks what Enter, Esc, the locate
 * button and clicks on grid titles do. The keyboard tests lay the same block of fields over a
 * window, show it, wait until it is active, and only then give a field the focus and send it keys.
 * The Enter tests run once for each of two kinds of window. The title tests compare the lines of
 * the query's SQL, and two of them also run the query on a test database to see the rows come back
 * sorted.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "forms/consult_form5.h"
#include "forms/controls/numedit.h"
#include "forms/keyboard.h"
#include "forms/print_form5.h"
#include "forms/single_form5.h"
#include "forms_test_support.h"
#include "platform/core/error.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/query_model.h"

namespace {

using forms_test::ensureApp;

// The controls a data window's fields are made of, in tab order: two single-line fields, a memo, a
// data grid of three columns, a numeric edit and a last field.
struct Fields {
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    QPlainTextEdit* memo = nullptr;
    QTableView* grid = nullptr;
    TNumEdit* number = nullptr;
    QLineEdit* last = nullptr;
    std::unique_ptr<QStandardItemModel> model;

    // The controls are children of the window, which deletes them, so the pointers here must not
    // be used once it is gone. The block needs 122 pixels of height below `top` and 370 of width;
    // the callers' 45 starts it lower than the consult window's 37-pixel tool bar is high.
    void addTo(QWidget* window, int top) {
        first = new QLineEdit(window);
        first->setGeometry(10, top, 150, 22);
        second = new QLineEdit(window);
        second->setGeometry(170, top, 150, 22);
        memo = new QPlainTextEdit(window);
        memo->setGeometry(10, top + 30, 150, 40);
        grid = new QTableView(window);
        grid->setGeometry(170, top + 30, 200, 60);
        // A view does not take ownership of its model, so the struct keeps it. In tests that
        // declare Fields after the window the model dies first, which a Qt view accepts by
        // dropping it.
        model = std::make_unique<QStandardItemModel>(2, 3);
        grid->setModel(model.get());
        number = new TNumEdit(window);
        number->setObjectName(QStringLiteral("NumEdit1"));
        number->setDecimals(0);
        number->setGeometry(10, top + 100, 80, 22);
        last = new QLineEdit(window);
        last->setGeometry(100, top + 100, 80, 22);
        // Each call only puts its second widget right after its first, so the chain is built pair
        // by pair from the front. The Enter tests rely on the memo following `second` and on
        // `last` following the number.
        QWidget::setTabOrder(first, second);
        QWidget::setTabOrder(second, memo);
        QWidget::setTabOrder(memo, grid);
        QWidget::setTabOrder(grid, number);
        QWidget::setTabOrder(number, last);
    }
};

// Focus is only real in an active window, and activation arrives through the event loop, so the
// helper waits for it. It returns void because ASSERT macros leave the function with a plain
// return.
void showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

// Checks at once that the control took the focus, so that a later failure points at the key
// handling and not at the preparation.
void focus(QWidget* control) {
    control->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(control->hasFocus());
}

// Both kinds of window that follow the Enter rule: the single form and the report print form.
enum class Kind { Single, Print };

class EnterRule : public ::testing::TestWithParam<Kind> {
  protected:
    // The application object has to exist before the first widget. The fields go in before the
    // window is shown, because children added to a visible window stay hidden until they are shown
    // themselves.
    void SetUp() override {
        ensureApp();
        if (GetParam() == Kind::Single) {
            auto* w = new TF_Single_Form5();
            // Makes room for the field block, which ends at 370 by 167 when it starts at 45.
            w->resize(420, 260);
            window_.reset(w);
        } else {
            window_.reset(new TF_Print_Form5());
        }
        fields_.addTo(window_.get(), 45);
        showActive(window_.get());
    }
    // Members are destroyed in reverse order, so the window outlives the fields' model.
    std::unique_ptr<QDialog> window_;
    Fields fields_;
    forms_test::ScriptedUi ui_;
};

// A line edit that receives Enter emits returnPressed, so a count of 0 proves the window took the
// key first. Both the main and the keypad Enter are tried, and the window must stay open because
// Enter in a dialog can also press a default button.
TEST_P(EnterRule, EnterMovesToTheNextFieldWithoutReachingTheField) {
    int returnPressed = 0;
    QObject::connect(fields_.first, &QLineEdit::returnPressed, [&] { ++returnPressed; });
    focus(fields_.first);
    QTest::keyClick(fields_.first, Qt::Key_Return);
    EXPECT_TRUE(fields_.second->hasFocus());
    QTest::keyClick(fields_.second, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(fields_.memo->hasFocus());
    EXPECT_EQ(returnPressed, 0);
    EXPECT_EQ(ui_.dialogs.beeps, 0);
    EXPECT_TRUE(window_->isVisible());
}

// A memo is an exception to the rule: the key reaches it, so the text becomes two lines and the
// focus stays.
TEST_P(EnterRule, EnterInAMemoStartsANewLine) {
    focus(fields_.memo);
    QTest::keyClicks(fields_.memo, QStringLiteral("ab"));
    QTest::keyClick(fields_.memo, Qt::Key_Return);
    QTest::keyClicks(fields_.memo, QStringLiteral("cd"));
    EXPECT_EQ(fields_.memo->toPlainText(), QStringLiteral("ab\ncd"));
    EXPECT_TRUE(fields_.memo->hasFocus());
}

// Starting at row 1, column 1, the first Enter goes to column 2, the last of three, and the second
// goes back to column 0 of the same row. The focus stays in the grid throughout.
TEST_P(EnterRule, EnterInADataGridMovesToTheNextColumnAndWrapsFromTheLast) {
    focus(fields_.grid);
    fields_.grid->setCurrentIndex(fields_.model->index(1, 1));
    QTest::keyClick(fields_.grid, Qt::Key_Return);
    EXPECT_EQ(fields_.grid->currentIndex(), fields_.model->index(1, 2));
    QTest::keyClick(fields_.grid, Qt::Key_Return);
    EXPECT_EQ(fields_.grid->currentIndex(), fields_.model->index(1, 0));
    EXPECT_TRUE(fields_.grid->hasFocus());
}

// Starts in the last column, where the ordinary grid rule would wrap to column 0. An unchanged
// index therefore shows that setRichGrid turned the rule off for this grid.
TEST_P(EnterRule, EnterInARichGridIsLeftToTheGrid) {
    forms::setRichGrid(fields_.grid);
    focus(fields_.grid);
    fields_.grid->setCurrentIndex(fields_.model->index(0, 2));
    QTest::keyClick(fields_.grid, Qt::Key_Return);
    EXPECT_EQ(fields_.grid->currentIndex(), fields_.model->index(0, 2));
    EXPECT_TRUE(fields_.grid->hasFocus());
}

// The log holds "4", "2" and "exit" but no Enter character, so the key is taken before the edit's
// own key hook, while the move of the focus still runs onExit.
TEST_P(EnterRule, EnterInANumericEditMovesOnAndRunsItsExitValidation) {
    QStringList seen;
    fields_.number->onKeyPress = [&](TNumEdit*, QChar& key) { seen << QString(key); };
    fields_.number->onExit = [&](TNumEdit*) { seen << QStringLiteral("exit"); };
    focus(fields_.number);
    QTest::keyClicks(fields_.number, QStringLiteral("42"));
    QTest::keyClick(fields_.number, Qt::Key_Return);
    EXPECT_TRUE(fields_.last->hasFocus());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("exit")}));
}

// The lambda supplies the last part of each test name, so a failure reads "Single" or "Print"
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Windows, EnterRule, ::testing::Values(Kind::Single, Kind::Print),
                         [](const auto& info) { return info.param == Kind::Single ? "Single" : "Print"; });

// A single form whose closing command is observed.
class ClosingForm : public TF_Single_Form5 {
  public:
    int sairClicks = 0;
    // Counts first, then lets the inherited handler do the closing.
    void B_SairClick(QObject* sender) override {
        ++sairClicks;
        TF_Single_Form5::B_SairClick(sender);
    }
};

// A dialog can also close on Esc by its own reject, which would hide the window without a count.
// The count of 1 shows that the key went through the exit handler, and only once.
TEST(SingleForm, EscClosesTheWindowThroughItsExitButton) {
    ensureApp();
    forms_test::ScriptedUi ui;
    ClosingForm window;
    Fields fields;
    fields.addTo(&window, 45);
    showActive(&window);
    focus(fields.first);
    QTest::keyClick(fields.first, Qt::Key_Escape);
    EXPECT_EQ(window.sairClicks, 1);
    EXPECT_FALSE(window.isVisible());
}

// The window is never shown here, so isVisible would be false for every control; isHidden tells
// which ones were hidden explicitly.
TEST(SingleForm, LooksAsDesigned) {
    ensureApp();
    TF_Consult_Form5 window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("<Inserir um Título>"));
    EXPECT_EQ(window.Panel_ToolBar->height(), 37);
    auto* sair = window.findChild<QToolButton*>(QStringLiteral("B_Sair"));
    ASSERT_NE(sair, nullptr);
    EXPECT_EQ(sair->text(), QStringLiteral("&Sair"));
    EXPECT_EQ(sair->toolTip(), QStringLiteral("Fechar a janela"));
    EXPECT_EQ(sair->size(), QSize(65, 26));
    EXPECT_EQ(window.B_Localiza->toolTip(), QStringLiteral("Localiza um registro"));
    EXPECT_TRUE(window.b_grafico->isHidden());
    EXPECT_FALSE(window.b_imprime->isHidden());
    auto* sair1 = window.findChild<QAction*>(QStringLiteral("Sair1"));
    ASSERT_NE(sair1, nullptr);
    EXPECT_EQ(sair1->shortcut(), QKeySequence(Qt::Key_Escape));
}

// A plain QDialog rejects itself on Esc, so staying visible is behaviour the print form has to
// provide.
TEST(PrintForm, EscDoesNotCloseAReportWindow) {
    ensureApp();
    TF_Print_Form5 window;
    Fields fields;
    fields.addTo(&window, 45);
    showActive(&window);
    focus(fields.first);
    QTest::keyClick(fields.first, Qt::Key_Escape);
    EXPECT_TRUE(window.isVisible());
}

// A consult window whose locate step is observed after the inherited one.
class LocatingForm : public TF_Consult_Form5 {
  public:
    int located = 0;
    // Counting comes after the inherited call, so an exception that leaves that call also leaves
    // the count unchanged.
    void B_LocalizaClick(QObject* sender) override {
        TF_Consult_Form5::B_LocalizaClick(sender);
        ++located;
    }
};

TEST(ConsultForm, LocateRunsTheFieldsExitValidationFirstAndStopsWhenItFails) {
    ensureApp();
    forms_test::ScriptedUi ui;
    LocatingForm window;
    window.resize(420, 260);
    Fields fields;
    fields.addTo(&window, 45);
    // The handler captures this flag by reference, so the same field can fail on the first click
    // and pass on the second.
    bool valid = false;
    QStringList order;
    fields.number->onExit = [&](TNumEdit*) {
        order << QStringLiteral("exit");
        if (!valid) throw core::Exception(QStringLiteral("Grupo inexistente!"));
    };
    showActive(&window);
    focus(fields.number);
    QTest::keyClicks(fields.number, QStringLiteral("99"));
    QTest::mouseClick(window.B_Localiza, Qt::LeftButton);
    EXPECT_EQ(window.located, 0);
    ASSERT_EQ(ui.dialogs.shown.size(), 1u);
    EXPECT_EQ(ui.dialogs.shown[0].text, QStringLiteral("Grupo inexistente!"));
    EXPECT_TRUE(fields.number->hasFocus()) << "the field keeps the focus for its correction";

    // The second click finds the field still focused with 99 in it. It validates again and goes
    // on, which makes two exits in all, one for each click.
    valid = true;
    QTest::mouseClick(window.B_Localiza, Qt::LeftButton);
    EXPECT_EQ(window.located, 1);
    EXPECT_EQ(order.size(), 2);
}

// Title clicks on a query that follows the marker convention, and one that does not.
TEST(TitleClick, EachClickReplacesTheOrderAndAddsTheMarkersWhenMissing) {
    struct Case {
        QStringList before;
        QString field;
        QStringList after;
    };
    const QString where = QStringLiteral("/* Clausula WHERE */");
    const QString order = QStringLiteral("/* Clausula ORDER BY */");
    // Without markers both are appended, followed by the order line. With markers, the where line
    // between them is kept and only the order after the second marker changes. A quote inside a
    // column name is doubled, so A"B is written as "A""B".
    const std::vector<Case> cases = {
        {{QStringLiteral("select * from t")},
         QStringLiteral("NOME"),
         {QStringLiteral("select * from t"), where, order, QStringLiteral("ORDER BY \"NOME\"")}},
        {{QStringLiteral("select * from t"), where, QStringLiteral("where a = 1"), order,
          QStringLiteral("ORDER BY \"NOME\"")},
         QStringLiteral("CODIGO"),
         {QStringLiteral("select * from t"), where, QStringLiteral("where a = 1"), order,
          QStringLiteral("ORDER BY \"CODIGO\"")}},
        {{QStringLiteral("select 1 \"A\"\"B\" from t")},
         QStringLiteral("A\"B"),
         {QStringLiteral("select 1 \"A\"\"B\" from t"), where, order, QStringLiteral("ORDER BY \"A\"\"B\"")}},
    };
    for (const Case& c : cases) {
        db::Query query;
        for (const QString& line : c.before) query.sql().add(line);
        TF_Consult_Form5::SortByTitle(query.sql(), c.field);
        EXPECT_EQ(query.sql().lines(), c.after) << c.field.toStdString();
    }
}

TEST(TitleClick, TwoClicksLeaveOneOrderForTheLastColumnAndReopenTheQuerySorted) {
    ensureApp();
    forms_test::HostDatabase database;
    database.exec(
        QStringLiteral("INSERT INTO kavel_ger.grupo_empenho VALUES (1, 'Zeta'), (2, 'Alfa'), (3, 'Meio')"));
    db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.sql().add(QStringLiteral("select codigo_grupo_empenho CODIGO, descricao DESCRICAO"));
    query.sql().add(QStringLiteral("  from kavel_ger.grupo_empenho"));
    TF_Consult_Form5 window;
    // The query has not been opened before; the clicks themselves open it. Alternating columns
    // shows that each order replaces the one before and that the marker is added once only.
    window.CliqueTitulo(query, QStringLiteral("DESCRICAO"));
    window.CliqueTitulo(query, QStringLiteral("CODIGO"));
    EXPECT_EQ(query.sql().lines().filter(QRegularExpression(QStringLiteral("^ORDER BY "))),
              QStringList{QStringLiteral("ORDER BY \"CODIGO\"")});
    EXPECT_EQ(query.sql().text().count(QStringLiteral("/* Clausula ORDER BY */")), 1);
    window.CliqueTitulo(query, QStringLiteral("DESCRICAO"));
    ASSERT_TRUE(query.isActive());
    QStringList names;
    // By description the rows come as codes 2, 3, 1, which differs from the order of insertion, so
    // the result cannot come from an unsorted read.
    for (query.first(); !query.eof(); query.next())
        names << query.fieldByName(QStringLiteral("DESCRICAO")).asString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Alfa"), QStringLiteral("Meio"), QStringLiteral("Zeta")}));
    EXPECT_FALSE(QApplication::overrideCursor()) << "the hourglass is gone";
}

TEST(TitleClick, AClickOnAGridTitleSortsItsQueryByThatColumn) {
    ensureApp();
    forms_test::ScriptedUi ui;
    forms_test::HostDatabase database;
    database.exec(
        QStringLiteral("INSERT INTO kavel_ger.grupo_empenho VALUES (1, 'Zeta'), (2, 'Alfa'), (3, 'Meio')"));
    TF_Consult_Form5 window;
    window.resize(400, 300);
    db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.sql().add(QStringLiteral("select codigo_grupo_empenho CODIGO, descricao DESCRICAO"));
    query.sql().add(QStringLiteral("  from kavel_ger.grupo_empenho"));
    // Only the WHERE marker is present, so the first click has to add the one for the order.
    query.sql().add(QStringLiteral("/* Clausula WHERE */"));
    query.open();
    ui::QueryModel model(&query);
    auto* grid = new QTableView(&window);
    grid->setGeometry(0, 40, 400, 200);
    model.attachView(grid);
    window.BindTitleClicks(grid);
    showActive(&window);

    QHeaderView* header = grid->horizontalHeader();
    // Mouse events of a header go to its viewport. The position is worked out anew for each click,
    // because sorting reopens the query and the columns may have moved; 5 pixels in from the left
    // edge and half the height land inside the title.
    const auto clickTitle = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    clickTitle(1);
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("Alfa"));
    EXPECT_EQ(model.index(2, 1).data().toString(), QStringLiteral("Zeta"));
    // Sorted by code, row 0 is code 1, whose description is Zeta. The check reads column 1 again,
    // so the same cell changes from Alfa to Zeta.
    clickTitle(0);
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("Zeta"));
    EXPECT_EQ(query.sql().lines().last(), QStringLiteral("ORDER BY \"CODIGO\""));
    // Errors would show up as dialogs, so an empty list means that both clicks went through
    // without a message.
    EXPECT_TRUE(ui.dialogs.shown.empty());
}

}  // namespace
