#include "search_fixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "support/qt_app.h"

void SearchFixture::SetUp() {
    qtApp();
    EngineTest::SetUp();
    if (IsSkipped()) return;
    database.setDatabaseName(QStringLiteral("Data_Base"));
    database.attachHandle({host.connectionName(), QStringLiteral("Default")});
    host.exec(
        QStringLiteral("INSERT INTO kavel_ger.grupo_empenho VALUES (1, 'Receitas'), (2, 'Despesas'), "
                       "(3, 'Despesas Fixas'), (4, 'O''Brien Serviços'), (5, 'x'' OR ''1''=''1'), "
                       "(6, NULL), (7, ''), (8, 'Impostos')"));
    ui::app().setOnException([this](QObject*, const core::Exception& e) { failures << e.message(); });
}

void SearchFixture::TearDown() {
    ui::app().clearOnException();
    EngineTest::TearDown();
}

QString SearchFixture::groupsSql() {
    return QStringLiteral(
        "SELECT descricao \"Descrição\",        codigo_grupo_empenho \"Código\"   FROM "
        "KAVEL_GER.grupo_empenho ");
}

QString SearchFixture::groupsWithRowIdSql() const {
    return QStringLiteral(
               "SELECT %1 \"ROWID\", descricao \"Descrição\", codigo_grupo_empenho \"Código\" FROM "
               "kavel_ger.grupo_empenho")
        .arg(GetParam() == Engine::Postgres ? QStringLiteral("ctid") : QStringLiteral("rowid"));
}

QStringList SearchFixture::column(db::Query& query, int index) {
    QStringList out;
    if (!query.isActive()) return out;
    const int saved = query.recNo();
    for (query.first(); !query.eof(); query.next()) out << query.field(index).displayText();
    query.moveTo(saved);
    return out;
}

int SearchFixture::rowsOf(const QString& table, const TempHostDb& host) {
    return host.scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt();
}

void SearchFixture::whileShown(std::function<void(QDialog&)> script) {
    runner.script = [script](QDialog& dialog) {
        waitActive(dialog);
        script(dialog);
        return dialog.result();
    };
}

void waitActive(QDialog& dialog) {
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

void press(QDialog& dialog, Qt::Key key) {
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(target, key);
}

void typeText(QDialog& dialog, const QString& text) {
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClicks(target, text);
}

void clickTitle(QWidget* grid, int column) {
    auto* view = qobject_cast<QTableView*>(grid);
    ASSERT_NE(view, nullptr);
    QHeaderView* header = view->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
}

namespace {
QPoint cellCentre(QTableView* view, int row) {
    int column = 0;
    while (view->isColumnHidden(column)) ++column;
    return view->visualRect(view->model()->index(row, column)).center();
}
}  // namespace

void clickRow(QWidget* grid, int row) {
    auto* view = qobject_cast<QTableView*>(grid);
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cellCentre(view, row));
}

void doubleClickRow(QWidget* grid, int row) {
    auto* view = qobject_cast<QTableView*>(grid);
    ASSERT_NE(view, nullptr);
    // As the window system delivers it: a click, then the double click and its release.
    const QPoint at = cellCentre(view, row);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
}
