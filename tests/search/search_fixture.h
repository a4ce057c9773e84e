#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/db/database.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/modal.h"
#include "support/host_db.h"
#include "support/postgres_server.h"

namespace db {
class Query;
}

// A host database with a few financial groups, attached as "Data_Base", on each engine; scripted message
// boxes and modal runner; failures that reach the application's handler are collected in `failures`. Runs on
// each engine: a suite of it is declared with DM_ENGINE_SUITE_OF(Suite).
class SearchFixture : public EngineTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The financial groups as the statements ask for them: description, then code.
    static QString groupsSql();
    // The engine's row address under the name Oracle gives it, "ROWID", then the groups' columns.
    QString groupsWithRowIdSql() const;
    // The display texts of one column over every row of an open query; the current row is kept.
    static QStringList column(db::Query& query, int index);
    static int rowsOf(const QString& table, const TempHostDb& host);

    // Runs the script while the dialog is shown modally; the dialog's result is what it returns.
    void whileShown(std::function<void(QDialog&)> script);

    TempHostDb host;
    db::Database database;
    ui::ScriptedDialogs dialogs;
    ui::ScopedDialogs scopedDialogs{&dialogs};
    ui::ScriptedModalRunner runner;
    ui::ScopedModalRunner scopedRunner{&runner};
    QStringList failures;
};

// Keys and clicks as a person gives them, to the control that has the focus.
void press(QDialog& dialog, Qt::Key key);
void typeText(QDialog& dialog, const QString& text);
void clickTitle(QWidget* grid, int column);
void clickRow(QWidget* grid, int row);
void doubleClickRow(QWidget* grid, int row);
void waitActive(QDialog& dialog);
