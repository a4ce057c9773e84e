#include "errors/error_dialog.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QToolButton>

#include "errors/error_statements.h"
#include "forms/inconsistency_listing.h"
#include "forms/placement.h"
#include "platform/core/error.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/catalogue.h"
#include "platform/ui/modal.h"
#include "platform/ui/window_font.h"

TF_Erro* F_Erro = nullptr;

namespace {
constexpr int kWidth = 479;
constexpr int kHeight = 208;
constexpr int kBandWidth = 96;
const QColor kBlue(0x1c, 0x4f, 0x9c);
const QColor kNavy(0x00, 0x00, 0x80);
const QString kMarker = QStringLiteral("CTB_ONLINE");
const QString kCrLf = QStringLiteral("\r\n");

// The background: a blue band on the left, the white message area, a blue frame.
QPixmap background() {
    QPixmap pixmap(kWidth, kHeight);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.fillRect(0, 0, kBandWidth, kHeight, kBlue);
    p.setPen(QPen(kBlue, 3));
    p.drawRect(1, 1, kWidth - 3, kHeight - 3);
    return pixmap;
}

// A round blue icon with an exclamation mark.
QPixmap exclamationIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawEllipse(1, 1, size - 2, size - 2);
    p.setBrush(Qt::white);
    const double w = size / 8.0;
    p.drawRoundedRect(QRectF(size / 2.0 - w / 2, size * 0.2, w, size * 0.42), w / 2, w / 2);
    p.drawEllipse(QRectF(size / 2.0 - w * 0.6, size * 0.68, w * 1.2, w * 1.2));
    return pixmap;
}

void runBlock(const db::Statement& statement) {
    db::Query query;
    query.setDatabaseName(QStringLiteral("Data_Base"));
    query.setStatement(statement);
    query.execSQL();
}

// Line breaks of any kind as the memo keeps them.
QString memoText(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
}  // namespace

TF_Erro::TF_Erro(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_Erro"));
    setWindowTitle(QStringLiteral("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(kWidth, kHeight);
    ui::useWindowFont(this);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, kWidth, kHeight);
    Image1->setPixmap(background());

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(116, 14, 36, 36);
    Image2->setPixmap(exclamationIcon(36));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(116, 56, 346, 104);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Text, kNavy);
    memoPalette.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memoPalette);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("&OK"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setGeometry(386, 170, 76, 26);
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    QPalette buttonPalette = SpeedButton1->palette();
    buttonPalette.setColor(QPalette::ButtonText, kNavy);
    SpeedButton1->setPalette(buttonPalette);
    connect(SpeedButton1, &QToolButton::clicked, this,
            [this] { ui::app().guard(SpeedButton1, [this] { SpeedButton1Click(SpeedButton1); }); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QStringLiteral("Copiar informações técnicas"));
    Copiarinformaestcnicas1->setObjectName(QStringLiteral("Copiarinformaestcnicas1"));
    Fechar1 = PopupMenu1->addAction(QStringLiteral("Fechar"));
    Fechar1->setObjectName(QStringLiteral("Fechar1"));
    Fechar1->setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    // The popup's shortcuts work while the message has the focus.
    Fechar1->setShortcutContext(Qt::WidgetShortcut);
    Memo1->addAction(Copiarinformaestcnicas1);
    Memo1->addAction(Fechar1);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Memo1->mapToGlobal(at)); });
    ui::bindText(this, "windowTitle", DM_TR("TF_Erro", "Mensagem"));
    ui::bindText(SpeedButton1, "text", DM_TR("TF_Erro", "&OK"));
    ui::bindText(Copiarinformaestcnicas1, "text", DM_TR("TF_Erro", "Copiar informações técnicas"));
    ui::bindText(Fechar1, "text", DM_TR("TF_Erro", "Fechar"));
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, [this] {
        ui::app().guard(Copiarinformaestcnicas1,
                        [this] { Copiarinformaestcnicas1Click(Copiarinformaestcnicas1); });
    });
    connect(Fechar1, &QAction::triggered, this,
            [this] { ui::app().guard(Fechar1, [this] { SpeedButton1Click(Fechar1); }); });
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::Translate(QObject*, const core::Exception& E) {
    if (E.message().contains(kMarker, Qt::CaseSensitive))
        showAccountingInconsistencies();
    else
        showMessage(E.message());
}

void TF_Erro::showMessage(const QString& message) {
    sMensagemTecnica = message;
    try {
        db::Query query;
        query.setDatabaseName(QStringLiteral("Data_Base"));
        query.setStatement(error_sql::kMensagemErro);
        query.paramByName(QStringLiteral("1")).setAsString(message);
        query.open();
        Memo1->setPlainText(memoText(query.fieldByName(QStringLiteral("mensagem")).asString()));
    } catch (const core::DatabaseError&) {
        // The database that failed cannot always word its failure (its file damaged or locked, the
        // connection closed): the dialog shows the engine's own words then.
        Memo1->setPlainText(memoText(message));
    }
    forms::centerOnScreen(this);
    Memo1->setFocus(Qt::OtherFocusReason);
    ui::modalRunner().run(*this);
}

void TF_Erro::showAccountingInconsistencies() {
    runBlock(error_sql::kGravaInconsistencia);
    // Whatever happens to the listing, it is released and the inconsistencies are cleared.
    auto finish = [] {
        if (F_ProcessarContabilizacaoInconsistencia) F_ProcessarContabilizacaoInconsistencia->deleteLater();
        runBlock(error_sql::kZeraInconsistencia);
    };
    try {
        F_ProcessarContabilizacaoInconsistencia = new TF_ProcessarContabilizacaoInconsistencia();
        db::Query& query = *F_ProcessarContabilizacaoInconsistencia->Q_Inconsistencia;
        query.close();
        query.open();
        if (!query.isEmpty()) ui::modalRunner().run(*F_ProcessarContabilizacaoInconsistencia);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TF_Erro::SpeedButton1Click(QObject*) {
    done(QDialog::Accepted);
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*) {
    QGuiApplication::clipboard()->setText(TechnicalInformation(Memo1->toPlainText(), sMensagemTecnica));
}

QString TF_Erro::TechnicalInformation(const QString& shownText, const QString& technicalMessage) {
    // The memo's text ends each of its lines with CR LF, the last one included.
    QStringList lines = memoText(shownText).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    QString memo;
    for (const QString& line : lines) memo += line + kCrLf;
    return QStringLiteral("****** Mensagem Exibida ******") + kCrLf + memo + kCrLf + kCrLf +
           QStringLiteral("****** Mensagem Técnica ******") + kCrLf + technicalMessage + kCrLf;
}
