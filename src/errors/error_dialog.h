#pragma once

#include <QDialog>
#include <QString>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace core {
class Exception;
}

// The module's error dialog and handler of every failure that escapes a window's event handler.
// A failure is shown in the user's words that the database's message function gives for it; a
// failure of the on-line accounting ("CTB_ONLINE" in its message) has its inconsistencies recorded
// and listed instead. One instance, F_Erro, lives from load to LibExit and is only shown and hidden.
class TF_Erro : public QDialog {
    Q_OBJECT
  public:
    explicit TF_Erro(QWidget* parent = nullptr);
    ~TF_Erro() override;

    QLabel* Image1 = nullptr;                    // the background: blue band, white message area, blue frame
    QToolButton* SpeedButton1 = nullptr;         // "&OK"
    QLabel* Image2 = nullptr;                    // the exclamation icon
    QPlainTextEdit* Memo1 = nullptr;             // the user message
    QMenu* PopupMenu1 = nullptr;                 // Memo1's context menu
    QAction* Copiarinformaestcnicas1 = nullptr;  // "Copiar informações técnicas"
    QAction* Fechar1 = nullptr;                  // "Fechar", shortcut Enter

    // The failure handler. Sender is the object in whose event the failure arose.
    void Translate(QObject* Sender, const core::Exception& E);

    void SpeedButton1Click(QObject* Sender);
    void Copiarinformaestcnicas1Click(QObject* Sender);

    // The raw message of the last failure shown.
    const QString& mensagemTecnica() const { return sMensagemTecnica; }

    // The technical information as the clipboard receives it: the message shown and the raw one,
    // under their headings, each line ended by CR LF.
    static QString TechnicalInformation(const QString& shownText, const QString& technicalMessage);

  private:
    void showMessage(const QString& message);
    void showAccountingInconsistencies();

    QString sMensagemTecnica;
};

extern TF_Erro* F_Erro;
