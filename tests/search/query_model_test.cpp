#include "platform/ui/query_model.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <memory>

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "support/host_db.h"
#include "support/qt_app.h"

namespace {

class QueryModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        qtApp();
        database.setDatabaseName(QStringLiteral("Data_Base"));
        database.attachHandle({host.connectionName(), QStringLiteral("Default")});
        host.exec(
            QStringLiteral("INSERT INTO kavel_ger.grupo_empenho VALUES (1, 'Receitas'), (2, 'Despesas'), "
                           "(3, 'Custos'), (4, NULL)"));
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.sql().add(
            QStringLiteral("SELECT codigo_grupo_empenho \"Código\", descricao \"Descrição\" "
                           "FROM kavel_ger.grupo_empenho ORDER BY 1"));
    }
    TempHostDb host;
    db::Database database;
    db::Query query;
};

TEST_F(QueryModelTest, ShowsFieldsAsTitledColumnsAndFollowsOpenAndClose) {
    ui::QueryModel model(&query);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    query.open();
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(model.rowCount(), 4);
    ASSERT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(model.columnOf(QStringLiteral("descrição")), 1);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("Despesas"));
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), QStringLiteral("3"));
    EXPECT_EQ(model.data(model.index(2, 0), Qt::EditRole).toLongLong(), 3);
    EXPECT_FALSE(model.data(model.index(3, 1), Qt::EditRole).isValid());  // Null
    EXPECT_TRUE(model.data(model.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);

    query.close();
    EXPECT_EQ(resets.count(), 2);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(QueryModelTest, ReadingOtherRowsKeepsTheQueryWhereItWas) {
    ui::QueryModel model(&query);
    query.open();
    query.moveTo(1);
    EXPECT_EQ(model.data(model.index(3, 0)).toString(), QStringLiteral("4"));
    EXPECT_EQ(query.recNo(), 1);
    EXPECT_FALSE(query.eof());

    // A loop that has walked past the last row stays at its end.
    query.first();
    while (!query.eof()) query.next();
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("Receitas"));
    EXPECT_TRUE(query.eof());
    EXPECT_EQ(query.recNo(), 3);
}

TEST_F(QueryModelTest, AnEditInMemoryRepaintsItsRow) {
    ui::QueryModel model(&query);
    query.open();
    query.moveTo(2);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    query.setValue(1, QStringLiteral("Outros"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 2);
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), QStringLiteral("Outros"));
}

TEST_F(QueryModelTest, TheViewAndTheQueryShareTheCurrentRow) {
    ui::QueryModel model(&query);
    QTableView view;
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    model.attachView(&view);
    view.resize(300, 200);
    view.show();
    query.open();
    EXPECT_EQ(view.currentIndex().row(), 0);

    // A click on a row moves the query there; keys move it further.
    const QRect cell = view.visualRect(model.index(2, 1));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(query.recNo(), 2);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(query.recNo(), 3);

    // Code moving the query is shown in the view on request, and a reopening starts at the first row.
    query.moveTo(1);
    model.showCurrentRow();
    EXPECT_EQ(view.currentIndex().row(), 1);
    query.close();
    query.open();
    EXPECT_EQ(view.currentIndex().row(), 0);
    EXPECT_EQ(query.recNo(), 0);
}

}  // namespace

namespace {

TEST_F(QueryModelTest, AQueryDestroyedFirstLeavesAnEmptyModel) {
    auto own = std::make_unique<db::Query>();
    own->setDatabaseName(QStringLiteral("Data_Base"));
    own->sql().add(QStringLiteral("SELECT * FROM kavel_ger.grupo_empenho"));
    ui::QueryModel model(own.get());
    QTableView view;
    model.attachView(&view);
    own->open();
    ASSERT_EQ(model.rowCount(), 4);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    own.reset();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    EXPECT_EQ(model.fieldName(0), QString());
    EXPECT_FALSE(model.data(model.index(0, 0)).isValid());
}

TEST_F(QueryModelTest, ACheckBoxColumnTicksRowsInMemoryOnly) {
    query.sql().setText(QStringLiteral(
        "SELECT 0 SEL, codigo_grupo_empenho \"Código\" FROM kavel_ger.grupo_empenho ORDER BY 2"));
    query.open();
    ui::QueryModel model(&query);
    model.setCheckColumn(0);
    query.moveTo(1);
    EXPECT_TRUE(model.flags(model.index(2, 0)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(model.flags(model.index(2, 1)) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QString());
    EXPECT_EQ(model.data(model.index(2, 0)), QVariant());  // a box, no text

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_TRUE(model.setData(model.index(2, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(model.setData(model.index(2, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.data(model.index(2, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(model.displayTextAt(2, 0), QStringLiteral("1"));
    EXPECT_EQ(model.data(model.index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(query.recNo(), 1);  // the current row stays
    model.setData(model.index(2, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_EQ(model.displayTextAt(2, 0), QStringLiteral("0"));
    // Reopened, the rows come from the database again: nothing was written there.
    model.setValueAt(3, 0, 1);
    query.close();
    query.open();
    EXPECT_EQ(model.displayTextAt(3, 0), QStringLiteral("0"));
}

TEST_F(QueryModelTest, ASortOrdersTheShownRowsAndKeepsTheQuerysOrderAndRow) {
    query.open();
    ui::QueryModel model(&query);
    QTableView view;
    model.attachView(&view);
    model.setForeground([](int row, int) { return row == 1 ? QColor(Qt::red) : QColor(); });
    query.moveTo(1);  // Despesas
    model.showCurrentRow();
    const auto shown = [&model] {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r) out << model.data(model.index(r, 1)).toString();
        return out;
    };

    model.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(shown(), (QStringList{"", "Custos", "Despesas", "Receitas"}));  // Null first
    EXPECT_EQ(view.currentIndex().row(), 2);
    EXPECT_EQ(query.recNo(), 1);
    EXPECT_EQ(model.queryRow(2), 1);
    EXPECT_EQ(model.displayRow(1), 2);
    // Colours follow the query's row.
    EXPECT_EQ(model.data(model.index(2, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::ForegroundRole).isValid());
    // Moving in the view moves the query to the row shown there.
    view.setCurrentIndex(model.index(1, 0));
    EXPECT_EQ(query.field(1).asString(), QStringLiteral("Custos"));

    model.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(shown(), (QStringList{"", "Custos", "Despesas", "Receitas"}));  // codes 4, 3, 2, 1
    // The order holds when the query reopens, and -1 gives back the query's own.
    query.close();
    query.open();
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("4"));
    model.sort(-1);
    EXPECT_EQ(shown(), (QStringList{"Receitas", "Despesas", "Custos", ""}));
    EXPECT_EQ(model.queryRow(3), 3);
}

}  // namespace
