#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "forms/forms_test_support.h"
#include "platform/report/device.h"
#include "platform/report/outline.h"
#include "platform/report/page.h"
#include "support/qt_print.h"

#include "statements/statement_report.h"

class TStatementWindow;

namespace statement_test {

// Keeps a copy of every finished page, and of the outline the filling recorded.
class PageCollector : public report::Device {
  public:
    void begin(const report::DocumentInfo& info) override { source_ = info.outline; }
    void addPage(const report::Page& page) override { pages.push_back(page); }
    void end(int count) override {
        pageCount = count;
        if (source_) outline = *source_;
    }
    std::vector<report::Page> pages;
    int pageCount = -1;
    report::Outline outline;

    QStringList texts() const;
    // The items whose text is t, over all pages.
    std::vector<const report::Item*> items(const QString& t) const;

  private:
    const report::Outline* source_ = nullptr;
};

// A statement window (cash by default) over a small host database: companies 1 "KAVEL TRANSPORTES" and 2
// "OUTRA EMPRESA" (both permitted, 1 the session's), groups 1 "DESPESAS OPERACIONAIS" and 2
// "RECEITAS", accounts 10 FORNECEDORES (group 1, D), 11 ENERGIA (group 1, D), 20 VENDAS (group 2,
// R), 30 INATIVA (inactive), 40 NAO FINANCEIRA (not financial); cost objects 100 ADMINISTRACAO,
// 200 PRODUCAO, 300 COMERCIAL. Bank histories: 1 plain; kinds of movement 1 debit, 2 credit.
// The window is shown off-screen; boxes and modal windows are scripted; failures that reach the
// application's handler are recorded in `failures`.
class StatementWindowTest : public ::testing::Test {
  protected:
    explicit StatementWindowTest(StatementKind kind = StatementKind::Cash) : kind_(kind) {}

    void SetUp() override;
    void TearDown() override;

    // A bank movement of January 2024 (day given), debit (especie 1) or credit (especie 2).
    void movimento(int seq, int day, int especie, double valor, int empenho, QVariant objeto = {},
                   int empresa = 1);
    // Group 1: account 10 with cost objects 100 and 200, account 11 with 100 and a movement without;
    // group 2: account 20 (a revenue account) with 300. Six movements of January 2024, the period
    // set to January and revenue accounts included.
    void twoGroupsOfJanuary();
    void setPeriod(const QString& from, const QString& to);
    // Resolves the filter and runs the report into pages, as the print action does but into memory.
    // False when the action stopped (a box or failure was recorded).
    bool runReport(PageCollector& pages);
    // The rows of the work table under a key, in insertion order.
    QStringList workTable(int key) const;
    QStringList boxTexts() const;

    forms_test::HostDatabase db;
    forms_test::ScriptedUi ui;
    std::unique_ptr<forms_test::PortugueseSettings> settings;
    TStatementWindow* w = nullptr;
    QStringList failures;

  private:
    StatementKind kind_;
};

using CashWindowTest = StatementWindowTest;

}  // namespace statement_test
