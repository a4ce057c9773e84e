// The preview's reader tools, driven by keys and the mouse: find, the outline panel, progress and
// Cancel, and the export of what is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDockWidget>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QRegularExpression>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <functional>

#include "forms/controls/numedit.h"
#include "forms/f_preview.h"
#include "forms/forms_test_support.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/db/query.h"
#include "platform/report/outline_model.h"
#include "platform/report/page_store.h"
#include "platform/report/pipeline.h"
#include "platform/report/query_pipeline.h"
#include "platform/report/report.h"
#include "platform/report/viewer.h"
#include "platform/ui/application.h"
#include "platform/ui/modal.h"
#include "support/file_size_limit.h"
#include "support/main_thread_hold.h"
#include "support/pdf_reader.h"

using namespace report;

namespace {

// Groups of 50 rows (G 1 to 6), one line of 5 mm per row: a few rows to find among many.
class ReaderTools : public ::testing::Test {
  protected:
    void SetUp() override {
        forms_test::ensureApp();
        core::formatSettings().decimalSeparator = QLatin1Char(',');
        core::formatSettings().thousandSeparator = QLatin1Char('.');
        for (int i = 1; i <= 300; ++i) {
            QString text = QStringLiteral("movimento %1").arg(i);
            if (i == 5) text = QStringLiteral("AÇÃO DE COBRANÇA");
            if (i == 280) text = QStringLiteral("Ação final");
            data.addRow({(i - 1) / 50 + 1, text, 1.25});
        }
        r.setPipeline(&data);
        r.pageHeader().setHeight(12);
        r.pageHeader().addLabel("titulo", "Relatório de teste", 0, 2).setFont("Arial", 12, true);
        Group& g = r.addGroup("gG", "G");
        g.header().setHeight(6);
        g.header().addDBText("gTitulo", "G", 0, 0, 20, 4);
        g.footer().setHeight(6);
        g.footer().addDBCalc("gSoma", "VALOR", 100, 0, 30, 4).setDisplayFormat("#,0.00;(#,0.00)");
        g.setOutlineFields({"G"});
        g.setOutlineTotals({"gSoma"});
        r.detail().setHeight(5);
        r.detail().addDBText("texto", "TEXTO", 10, 0, 80, 4);
        r.pageFooter().setHeight(6);
        ui::app().setOnException([this](QObject*, const core::Exception& e) { failures << e.message(); });
    }
    void TearDown() override { ui::app().clearOnException(); }

    // Shows a preview of the report and runs body while it is shown; a save dialog shown meanwhile
    // gets saveAs typed in the folder dir (or is cancelled when saveAs is empty).
    void preview(const std::function<void(TF_Preview&)>& body, bool finish = true) {
        ui::ScriptedModalRunner runner;
        runner.script = [&](QDialog& d) {
            if (auto* files = qobject_cast<QFileDialog*>(&d)) {
                auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                if (edit) proposed << edit->text();
                if (saveAs.isEmpty() || !edit) return int(QDialog::Rejected);
                files->setDirectory(dir.path());
                edit->setText(saveAs);
                return int(QDialog::Accepted);
            }
            auto& w = static_cast<TF_Preview&>(d);
            QApplication::setActiveWindow(&w);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            QApplication::processEvents();
            if (finish) w.ppViewer1->finishGeneration();
            body(w);
            return 0;
        };
        ui::ScopedModalRunner scope(&runner);
        TF_Preview window;
        window.Execute(r);
    }

    // The page (1-based) whose texts hold t.
    int pageOf(TF_Preview& w, const QString& t) {
        for (int i = 0; i < w.ppViewer1->pageCount(); ++i) {
            Page p;
            w.ppViewer1->pages().load(i, p);
            if (p.texts(-1).contains(t)) return i + 1;
        }
        return 0;
    }

    // Whether the current match is inside the visible part of the viewer.
    static bool matchInView(const Viewer& v) {
        const QRectF mm = v.findRect();
        if (mm.isEmpty()) return false;
        const double top = Viewer::kPageMargin + mm.top() * v.pixelsPerMm();
        const double bottom = Viewer::kPageMargin + mm.bottom() * v.pixelsPerMm();
        const bool scrolls = v.verticalRange() > v.visibleHeight();
        return !scrolls ||
               (top >= v.verticalPosition() && bottom <= v.verticalPosition() + v.visibleHeight());
    }

    MemoryPipeline data{QStringList{"G", "TEXTO", "VALOR"}};
    Report r;
    ui::ScriptedDialogs dialogs;  // message boxes answered by the test
    ui::ScopedDialogs dialogsScope{&dialogs};
    QStringList failures;
    QTemporaryDir dir;
    QString saveAs;
    QStringList proposed;  // the names the save dialogs proposed
};

TEST_F(ReaderTools, FindGoesThroughEveryPageIgnoringCaseAndAccentsAndWraps) {
    preview([&](TF_Preview& w) {
        Viewer& v = *w.ppViewer1;
        const int first = pageOf(w, "AÇÃO DE COBRANÇA");
        const int last = pageOf(w, "Ação final");
        ASSERT_GT(last, first + 2);
        QTest::keyClick(w.NumEdit1, Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(w.PanelLocalizar->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), w.EditLocalizar);
        QTest::keyClicks(w.EditLocalizar, "acao");
        QTest::keyClick(w.EditLocalizar, Qt::Key_Return);
        EXPECT_EQ(v.absolutePageNo(), first);
        EXPECT_EQ(w.NumEdit1->value(), first);
        EXPECT_TRUE(matchInView(v));
        EXPECT_EQ(w.L_Localizar->text(), QString("Página %1").arg(first));

        QTest::keyClick(w.EditLocalizar, Qt::Key_F3);
        EXPECT_EQ(v.absolutePageNo(), last);
        EXPECT_TRUE(matchInView(v)) << "scrolled to the match near the page's bottom";
        QTest::keyClick(w.EditLocalizar, Qt::Key_F3);
        EXPECT_EQ(v.absolutePageNo(), first);
        EXPECT_EQ(w.L_Localizar->text(),
                  QString("Fim do relatório: a pesquisa continuou do início (página %1).").arg(first));
        QTest::keyClick(w.EditLocalizar, Qt::Key_F3, Qt::ShiftModifier);
        EXPECT_EQ(v.absolutePageNo(), last);
        EXPECT_EQ(w.L_Localizar->text(),
                  QString("Início do relatório: a pesquisa continuou do fim (página %1).").arg(last));

        // Case counts when asked: only the second text is written so.
        w.ckMaiusculas->setChecked(true);
        w.EditLocalizar->setText("Ação");
        QTest::keyClick(w.EditLocalizar, Qt::Key_Return);
        EXPECT_EQ(v.absolutePageNo(), last);
        QTest::keyClick(w.EditLocalizar, Qt::Key_Return);
        EXPECT_EQ(w.L_Localizar->text(),
                  QString("Fim do relatório: a pesquisa continuou do início (página %1).").arg(last));
        w.ckMaiusculas->setChecked(false);

        w.EditLocalizar->selectAll();
        QTest::keyClicks(w.EditLocalizar, "inexistente");
        QTest::keyClick(w.EditLocalizar, Qt::Key_Return);
        EXPECT_EQ(w.L_Localizar->text(), "Texto não encontrado: \"inexistente\"");
        EXPECT_TRUE(v.findRect().isEmpty());

        // Esc closes the bar, not the window; the next Esc closes the window.
        QTest::keyClick(w.EditLocalizar, Qt::Key_Escape);
        EXPECT_FALSE(w.PanelLocalizar->isVisible());
        EXPECT_TRUE(w.isVisible());
        QTest::keyClick(w.NumEdit1, Qt::Key_Escape);
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

// Looking forward past the pages made so far makes the next ones: a match on the last page is found
// while only the first page exists.
TEST_F(ReaderTools, FindGoesOnIntoThePagesNotGeneratedYet) {
    preview(
        [&](TF_Preview& w) {
            Viewer& v = *w.ppViewer1;
            v.generate();  // the first page only; the rest would come from the event loop
            ASSERT_TRUE(v.isGenerating());
            ASSERT_EQ(v.pageCount(), 1);
            QTest::keyClick(w.NumEdit1, Qt::Key_F, Qt::ControlModifier);
            QTest::keyClicks(w.EditLocalizar, "final");
            QTest::keyClick(w.EditLocalizar, Qt::Key_F3);
            EXPECT_GT(v.absolutePageNo(), 1);
            EXPECT_EQ(pageOf(w, "Ação final"), v.absolutePageNo());
            EXPECT_EQ(v.findHit().length, 5);
        },
        false);
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

TEST_F(ReaderTools, TheOutlineFillsAsPagesAreGeneratedAndAClickOpensTheGroupsPage) {
    preview(
        [&](TF_Preview& w) {
            Viewer& v = *w.ppViewer1;
            EXPECT_TRUE(w.DockEstrutura->isVisible());
            v.generate();
            const int early = w.ModeloEstrutura->rowCount();
            EXPECT_GE(early, 1);
            EXPECT_LT(early, 6) << "the first page holds the first groups only";
            v.finishGeneration();
            ASSERT_EQ(w.ModeloEstrutura->rowCount(), 6);
            const QModelIndex fifth = w.ModeloEstrutura->index(4, 0);
            EXPECT_EQ(fifth.data().toString(), "5");
            EXPECT_EQ(w.ModeloEstrutura->index(4, 2).data().toString(), "62,50") << "its total";
            const int page = w.ModeloEstrutura->index(4, 1).data().toInt();
            ASSERT_GT(page, 1);

            w.TreeEstrutura->scrollTo(fifth);
            const QRect rect = w.TreeEstrutura->visualRect(fifth);
            QTest::mouseClick(w.TreeEstrutura->viewport(), Qt::LeftButton, {}, rect.center());
            EXPECT_EQ(v.absolutePageNo(), page);
            EXPECT_EQ(w.NumEdit1->value(), page);

            // Ctrl+E hides and shows the panel.
            QTest::keyClick(w.NumEdit1, Qt::Key_E, Qt::ControlModifier);
            EXPECT_FALSE(w.DockEstrutura->isVisible());
            QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
            EXPECT_TRUE(w.DockEstrutura->isVisible());
        },
        false);
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

// At its default width the outline panel shows every figure whole: a total of billions, negative
// too, and every column up to the balance.
TEST_F(ReaderTools, TheOutlineShowsEveryFigureWholeAtItsDefaultWidth) {
    data.addRow({7, "grande", -1039253082.75});
    preview([&](TF_Preview& w) {
        QTreeView& tree = *w.TreeEstrutura;
        ASSERT_TRUE(w.DockEstrutura->isVisible());
        ASSERT_EQ(w.ModeloEstrutura->rowCount(), 7);
        EXPECT_EQ(w.ModeloEstrutura->index(6, 2).data().toString(), "(1.039.253.082,75)");
        // What the view's delegate asks for each figure (its text and margins), every row.
        QStyleOptionViewItem option;
        option.initFrom(tree.viewport());
        option.font = tree.font();
        option.features = QStyleOptionViewItem::HasDisplay;
        for (int row = 0; row < w.ModeloEstrutura->rowCount(); ++row)
            for (int c = 1; c < w.ModeloEstrutura->columnCount(); ++c) {
                const QModelIndex index = w.ModeloEstrutura->index(row, c);
                option.text = index.data().toString();
                EXPECT_LE(tree.itemDelegate()->sizeHint(option, index).width(), tree.columnWidth(c))
                    << option.text.toStdString() << " in column " << c;
            }
        EXPECT_LE(tree.header()->length(), tree.viewport()->width()) << "the last column is not cut";
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

// Cancel between two slices of pages: the pages made so far stay to be read.
TEST_F(ReaderTools, CancelWhilePagesAreGeneratedKeepsThePagesMadeSoFar) {
    preview(
        [&](TF_Preview& w) {
            Viewer& v = *w.ppViewer1;
            v.generate();
            ASSERT_TRUE(v.isGenerating());
            ASSERT_TRUE(w.B_Cancelar->isVisible());
            EXPECT_EQ(w.L_Progresso->text(), QString("1 página(s), %1 linha(s) lida(s)").arg(v.rowsRead()));
            QTest::mouseClick(w.B_Cancelar, Qt::LeftButton);
            EXPECT_FALSE(v.isGenerating());
            EXPECT_TRUE(v.wasCancelled());
            EXPECT_FALSE(w.PanelProgresso->isVisible());
            EXPECT_EQ(v.pageCount(), 1);
            EXPECT_FALSE(data.isOpen()) << "the rows' source was closed";
            EXPECT_EQ(w.L_Status->text(), "Geração cancelada: 1 página(s) gerada(s).");
            QTest::keyClick(w.NumEdit1, Qt::Key_End, Qt::ControlModifier);
            EXPECT_EQ(v.absolutePageNo(), 1);
            QApplication::processEvents();  // no slice comes after the cancel
            EXPECT_EQ(v.pageCount(), 1);
        },
        false);
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

// Esc while pages are generated stops the generation as Cancel does: the window stays with the
// pages made, and the outline keeps the groups of those pages (with the totals their pages show),
// also after the panel was hidden and shown again with Ctrl+E, from the find box too.
TEST_F(ReaderTools, EscapeWhilePagesAreGeneratedKeepsThePagesAndTheirOutline) {
    preview(
        [&](TF_Preview& w) {
            Viewer& v = *w.ppViewer1;
            v.generate();
            v.gotoPage(3);
            ASSERT_TRUE(v.isGenerating());
            ASSERT_EQ(v.pageCount(), 3);
            QTest::keyClick(w.NumEdit1, Qt::Key_Escape);
            ASSERT_TRUE(w.isVisible());
            EXPECT_TRUE(v.wasCancelled());
            EXPECT_FALSE(v.isGenerating());
            EXPECT_EQ(v.pageCount(), 3);
            EXPECT_FALSE(data.isOpen());
            EXPECT_EQ(w.L_Status->text(), "Geração cancelada: 3 página(s) gerada(s).");

            // The groups whose title is on the pages kept, each with its page; totals only for the
            // groups whose total line is among them.
            QStringList titles, totalled;
            for (int i = 0; i < v.pageCount(); ++i) {
                Page p;
                v.pages().load(i, p);
                for (const Item& item : p.items) {
                    if (item.kind != ItemKind::Text) continue;
                    const QString t = p.textOf(item).toString();
                    // A group's title is its number alone; its total line, the sum of its values.
                    if (QRegularExpression("^[0-9]$").match(t).hasMatch()) titles << t;
                    if (QRegularExpression("^[0-9.]+,[0-9]{2}$").match(t).hasMatch()) totalled << t;
                }
            }
            ASSERT_GE(titles.size(), 2);
            ASSERT_LT(titles.size(), 6);
            auto rows = [&w] {
                QStringList out;
                for (int r = 0; r < w.ModeloEstrutura->rowCount(); ++r)
                    out << w.ModeloEstrutura->index(r, 0).data().toString() + "|" +
                               w.ModeloEstrutura->index(r, 2).data().toString();
                return out;
            };
            QStringList expected;
            for (int i = 0; i < titles.size(); ++i)
                expected << titles[i] + "|" + (i < totalled.size() ? totalled[i] : QString());
            EXPECT_EQ(rows(), expected);
            for (int r = 0; r < w.ModeloEstrutura->rowCount(); ++r)
                EXPECT_LE(w.ModeloEstrutura->index(r, 1).data().toInt(), 3);

            QTest::keyClick(w.NumEdit1, Qt::Key_E, Qt::ControlModifier);
            EXPECT_FALSE(w.DockEstrutura->isVisible());
            QTest::keyClick(w.NumEdit1, Qt::Key_F, Qt::ControlModifier);
            ASSERT_EQ(QApplication::focusWidget(), w.EditLocalizar);
            QTest::keyClick(w.EditLocalizar, Qt::Key_E, Qt::ControlModifier);
            EXPECT_TRUE(w.DockEstrutura->isVisible()) << "Ctrl+E from the find box";
            EXPECT_EQ(rows(), expected);

            // Nothing runs now: Esc closes the find bar, then the window.
            w.EditLocalizar->setFocus();
            QTest::keyClick(w.EditLocalizar, Qt::Key_Escape);
            QTest::keyClick(w.NumEdit1, Qt::Key_Escape);
            EXPECT_FALSE(w.isVisible());
        },
        false);
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

// A search over many pages goes on from the event loop, its progress in the find bar: Esc (or a
// new search) stops it where it is, and the window stays as it was; one left alone ends with its
// match.
TEST_F(ReaderTools, ASearchRunsInSlicesAndEscapeStopsIt) {
    preview([&](TF_Preview& w) {
        Viewer& v = *w.ppViewer1;
        const int pages = v.pageCount();
        ASSERT_GE(pages, 6);
        v.setFindSlicePages(2);  // two pages a slice: the search pauses after pages 1 and 2
        QTest::keyClick(w.NumEdit1, Qt::Key_F, Qt::ControlModifier);
        QTest::keyClicks(w.EditLocalizar, "inexistente");
        QTest::keyClick(w.EditLocalizar, Qt::Key_Return);
        ASSERT_TRUE(v.isFinding());
        EXPECT_EQ(v.findPagesSearched(), 2);
        EXPECT_EQ(w.L_Localizar->text(),
                  QString("Procurando: página 3 de %1 ... (Esc interrompe)").arg(pages));
        EXPECT_EQ(v.absolutePageNo(), 1);

        QTest::keyClick(w.EditLocalizar, Qt::Key_Escape);
        EXPECT_FALSE(v.isFinding());
        EXPECT_EQ(w.L_Localizar->text(), "Pesquisa interrompida.");
        EXPECT_TRUE(w.PanelLocalizar->isVisible()) << "the first Esc stops the search only";
        QApplication::processEvents();  // no slice comes after the stop
        EXPECT_EQ(w.L_Localizar->text(), "Pesquisa interrompida.");
        EXPECT_EQ(v.absolutePageNo(), 1);

        // Esc from elsewhere in the window stops the search too, and leaves the window open.
        QTest::keyClick(w.EditLocalizar, Qt::Key_F3);
        ASSERT_TRUE(v.isFinding());
        QTest::keyClick(w.NumEdit1, Qt::Key_Escape);
        EXPECT_FALSE(v.isFinding());
        EXPECT_TRUE(w.isVisible());

        // A new search ends the one that runs; left alone it reaches its match.
        QTest::keyClick(w.EditLocalizar, Qt::Key_F3);
        ASSERT_TRUE(v.isFinding());
        w.EditLocalizar->selectAll();
        QTest::keyClicks(w.EditLocalizar, "final");
        EXPECT_FALSE(v.isFinding()) << "editing the text stops the search";
        QEventLoop loop;
        const auto shown = v.onFindDone;
        v.onFindDone = [&](Viewer::FindResult r) {
            shown(r);
            loop.quit();
        };
        QTest::keyClick(w.EditLocalizar, Qt::Key_Return);
        ASSERT_TRUE(v.isFinding());
        loop.exec();
        v.onFindDone = shown;
        EXPECT_FALSE(v.isFinding());
        EXPECT_EQ(v.absolutePageNo(), pageOf(w, "Ação final"));
        EXPECT_EQ(w.L_Localizar->text(), QString("Página %1").arg(v.absolutePageNo()));
        EXPECT_TRUE(matchInView(v));
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

// Backward from the first page while pages are still to be made: the search waits for the last
// page a slice at a time, then goes on from it.
TEST_F(ReaderTools, ABackwardSearchGoesOnFromTheLastPageOnceItIsMade) {
    preview(
        [&](TF_Preview& w) {
            Viewer& v = *w.ppViewer1;
            v.generate();
            ASSERT_EQ(v.pageCount(), 1);
            v.setFindSlicePages(1);
            w.EditLocalizar->setText("final");
            QTest::keyClick(w.NumEdit1, Qt::Key_F3, Qt::ShiftModifier);
            EXPECT_TRUE(v.isFinding());
            QEventLoop loop;
            const auto shown = v.onFindDone;
            v.onFindDone = [&](Viewer::FindResult r) {
                shown(r);
                loop.quit();
            };
            loop.exec();
            v.onFindDone = shown;
            EXPECT_FALSE(v.isGenerating());
            EXPECT_EQ(v.absolutePageNo(), pageOf(w, "Ação final"));
            EXPECT_EQ(w.L_Localizar->text(),
                      QString("Início do relatório: a pesquisa continuou do fim (página %1).")
                          .arg(v.absolutePageNo()));
        },
        false);
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

// Previews are windows of their own, shown by the desktop's runner: while one is open (minimized
// even) a second one opens beside it, nothing is modal, and the other windows take their keys. The
// first preview's pages are made before the second one's query starts: one query at a time.
TEST_F(ReaderTools, TwoPreviewsAreOpenAtOnceAndNeitherLocksTheOtherWindows) {
    MemoryPipeline other{QStringList{"N"}};
    for (int i = 1; i <= 20; ++i) other.addRow({i});
    Report second;
    second.setPipeline(&other);
    second.detail().setHeight(5);
    second.detail().addDBText("n", "N", 0, 0, 20, 4);
    QWidget host;
    auto* hostEdit = new QLineEdit(&host);
    host.show();

    TF_Preview* firstWindow = nullptr;
    bool secondShown = false;
    const test_support::MainThreadHold first(QStringLiteral("modeless"), [&] {
        firstWindow = F_Preview;
        ASSERT_TRUE(firstWindow && firstWindow->isVisible());
        firstWindow->ppViewer1->generate();
        ASSERT_TRUE(firstWindow->ppViewer1->isGenerating());
        {
            const test_support::MainThreadHold next(QStringLiteral("modeless"), [&] {
                TF_Preview* secondWindow = F_Preview;
                ASSERT_TRUE(secondWindow && secondWindow != firstWindow);
                secondShown = true;
                EXPECT_TRUE(firstWindow->isVisible() && secondWindow->isVisible());
                EXPECT_EQ(QGuiApplication::modalWindow(), nullptr);
                EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
                EXPECT_FALSE(firstWindow->ppViewer1->isGenerating()) << "its pages were made first";
                EXPECT_EQ(firstWindow->ppViewer1->pageCount(), pageOf(*firstWindow, "Ação final"));
                EXPECT_TRUE(firstWindow->isMaximized());
                EXPECT_FALSE(secondWindow->isMaximized()) << "it opens beside the first";

                firstWindow->showMinimized();
                QApplication::setActiveWindow(&host);
                hostEdit->setFocus();
                QTest::keyClicks(hostEdit, "livre");
                EXPECT_EQ(hostEdit->text(), "livre");
                // Each preview answers its own keys.
                QApplication::setActiveWindow(secondWindow);
                QTest::keyClick(secondWindow->NumEdit1, Qt::Key_F, Qt::ControlModifier);
                EXPECT_TRUE(secondWindow->PanelLocalizar->isVisible());
                EXPECT_FALSE(firstWindow->PanelLocalizar->isVisible());
                secondWindow->close();
            });
            TF_Preview window;
            window.Execute(second);
            EXPECT_TRUE(next.reached());
        }
        EXPECT_TRUE(firstWindow->isVisible() || firstWindow->isMinimized());
        firstWindow->close();
    });
    TF_Preview window;
    window.Execute(r);
    EXPECT_TRUE(first.reached());
    EXPECT_TRUE(secondShown);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

// A statement that runs long on the engine: counting through a long recursive series.
class SlowQuery : public ReaderTools {
  protected:
    void SetUp() override {
        ReaderTools::SetUp();
        query.setDatabaseName("Data_Base");
        query.sql().setText(
            "WITH RECURSIVE s(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM s WHERE x < 200000000) "
            "SELECT count(*) AS G, 'x' AS TEXTO, 1.0 AS VALOR FROM s");
        pipeline = std::make_unique<QueryPipeline>(query);
        r.setPipeline(pipeline.get());
    }
    void TearDown() override {
        r.setPipeline(nullptr);
        ReaderTools::TearDown();
    }

    // Shows the preview; `during` runs once the window waits on the statement running on the engine.
    void previewCancelledBy(const std::function<void(TF_Preview&)>& during,
                            const std::function<void(TF_Preview&)>& after) {
        const test_support::MainThreadHold hold(QStringLiteral("querying"), [&] {
            ASSERT_TRUE(F_Preview);
            TF_Preview& w = *F_Preview;
            EXPECT_TRUE(w.ppViewer1->isQuerying());
            EXPECT_TRUE(w.B_Cancelar->isVisible());
            EXPECT_EQ(w.L_Progresso->text(), "Consultando o banco de dados...");
            EXPECT_TRUE(db::Query::isWaiting());
            during(w);
        });
        preview(after);
        EXPECT_TRUE(hold.reached()) << "the preview never waited on its query";
    }

    forms_test::HostDatabase db;
    db::Query query;
    std::unique_ptr<QueryPipeline> pipeline;
};

TEST_F(SlowQuery, CancelStopsTheQueryOnTheEngineAndLeavesTheWindowUsable) {
    previewCancelledBy([](TF_Preview& w) { QTest::mouseClick(w.B_Cancelar, Qt::LeftButton); },
                       [&](TF_Preview& w) {
                           Viewer& v = *w.ppViewer1;
                           EXPECT_TRUE(v.wasCancelled());
                           EXPECT_FALSE(v.isGenerating());
                           EXPECT_EQ(v.pageCount(), 0);
                           EXPECT_EQ(v.rowsRead(), 0);
                           EXPECT_FALSE(query.isActive());
                           EXPECT_FALSE(w.PanelProgresso->isVisible());
                           EXPECT_EQ(w.L_Status->text(), "Geração cancelada: 0 página(s) gerada(s).");
                           // The connection answers at once, and the window to its keys.
                           EXPECT_EQ(db.scalar("SELECT 41 + 1").toInt(), 42);
                           QTest::keyClick(w.NumEdit1, Qt::Key_F, Qt::ControlModifier);
                           EXPECT_TRUE(w.PanelLocalizar->isVisible());
                           QTest::keyClick(w.EditLocalizar, Qt::Key_Escape);
                           QTest::mouseClick(w.B_Sair, Qt::LeftButton);
                           EXPECT_FALSE(w.isVisible());
                       });
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

// While the query runs only Cancel answers: Esc cancels, closing the window waits for the cancel,
// and a click elsewhere does nothing.
TEST_F(SlowQuery, EscapeOrClosingTheWindowCancelsAndOtherInputWaits) {
    for (const bool byClosing : {false, true}) {
        SCOPED_TRACE(byClosing ? "closing" : "Esc");
        previewCancelledBy(
            [byClosing](TF_Preview& w) {
                QTest::mouseClick(w.B_Sair, Qt::LeftButton);  // ignored while the query runs
                EXPECT_TRUE(w.isVisible());
                if (byClosing)
                    w.close();
                else
                    QTest::keyClick(w.NumEdit1, Qt::Key_Escape);
            },
            [&](TF_Preview& w) {
                EXPECT_TRUE(w.ppViewer1->wasCancelled());
                EXPECT_TRUE(w.isVisible()) << "the window stays; a second close closes it";
                EXPECT_FALSE(query.isActive());
            });
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

TEST_F(ReaderTools, ExportWritesWhatIsShownAsPdfOrCsvThroughTheSaveDialog) {
    preview([&](TF_Preview& w) {
        EXPECT_FALSE(w.ExportarPlanilha1->isEnabled()) << "a report without a sheet layout";
        saveAs = "relatorio";
        w.ExportarPDF1->trigger();
        saveAs = "linhas";
        w.ExportarCSV1->trigger();
        saveAs.clear();
        w.ExportarCSV1->trigger();  // the dialog cancelled: nothing written
    });
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "Relatório exportado com sucesso");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"linhas.csv", "relatorio.pdf"}));
    const QString pdf = dir.filePath("relatorio.pdf");
    EXPECT_TRUE(readPdfPageText(pdf, 1).contains("AÇÃO DE COBRANÇA"));
    const std::vector<PdfBookmark> bookmarks = readPdfOutline(pdf);
    ASSERT_EQ(bookmarks.size(), 6u);
    EXPECT_EQ(bookmarks[5].title, "6");
    QFile csv(dir.filePath("linhas.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 301);
    EXPECT_EQ(lines[0], "G,TEXTO,VALOR");
    EXPECT_EQ(lines[5], QString::fromUtf8("1,AÇÃO DE COBRANÇA,1.25"));
}

// Exporta opens with its first item chosen, so that Enter takes it; its save dialog proposes a
// name: the one the window gave (a statement and its period), else the report's title, made fit
// for a file name.
TEST_F(ReaderTools, ExportaTakesTheFirstEnterAndProposesAFileName) {
    r.properties().title = "Relatório de teste: março/2024";
    struct Case {
        QString given;
        QString proposed;
    };
    const Case cases[] = {
        {"Demonstrativo Caixa 2024-01-01 a 2024-12-31", "Demonstrativo_Caixa_2024-01-01_a_2024-12-31.pdf"},
        {"", "Relatório_de_teste_março_2024.pdf"}};
    for (const Case& c : cases) {
        proposed.clear();
        preview([&](TF_Preview& w) {
            w.NomeArquivo = c.given;
            w.MenuExportar->popup(w.B_Exportar->mapToGlobal(QPoint(0, w.B_Exportar->height())));
            ASSERT_TRUE(w.MenuExportar->isVisible());
            EXPECT_EQ(w.MenuExportar->activeAction(), w.ExportarPDF1);
            QTest::keyClick(w.MenuExportar, Qt::Key_Return);  // the dialog is cancelled: nothing written
            EXPECT_FALSE(w.MenuExportar->isVisible());
        });
        EXPECT_EQ(proposed, QStringList{c.proposed});
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

// A write that fails half way leaves the earlier file as it was, and nothing beside it.
TEST_F(ReaderTools, AnExportThatFailsLeavesTheEarlierFileAndNothingElse) {
    const QString target = dir.filePath("relatorio.pdf");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("antigo");
    }
    dialogs.answers = {ui::mrYes};  // the question whether to replace it
    preview([&](TF_Preview& w) {
        saveAs = "relatorio";
        const test_support::FileSizeLimit limit(4096);
        w.ExportarPDF1->trigger();
    });
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains("relatorio.pdf")) << failures[0].toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"relatorio.pdf"});
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "antigo");
}

}  // namespace
