/*
 * Implements the modal error dialog that Translate feeds with a failure. A failure that arrives
 * while the dialog is visible goes to the application's default message box. An accounting posting
 * failure first records its inconsistencies and lists them in their own window, and the dialog
 * appears only when that window finds no rows. An ordinary failure gets its user wording and keeps
 * its raw text in sMensagemTecnica for the copy action; OK, the Fechar menu item and Enter all
 * close the dialog with mrOK.
 */
#include "errors/U_Erro.h"

#include "errors/AccountingInconsistencies.h"
#include "errors/ErrorArtwork.h"
#include "errors/FailureTexts.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"

#include <db/Query.h>
#include <ui/Application.h>
#include <ui/DesignFont.h>
#include <ui/PopupMenu.h>
#include <ui/SpeedButton.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>

#include <utility>

namespace zorva::errors {

// Global dialog instance; it stays null until a caller creates the form.
TF_Erro* F_Erro = nullptr;

using zorva::ui::Application;
using zorva::ui::Event;
using zorva::ui::NotifyEvent;

namespace {

// Takes the palette by value and returns the copy with the role set to navy; the widget's own
// palette changes only when the caller applies the result.
QPalette navyText(QPalette palette, QPalette::ColorRole role)
{
    palette.setColor(role, QColor(0, 0, 128));
    return palette;
}

}  // namespace

TF_Erro::TF_Erro(QWidget* owner) : Form(owner, QStringLiteral("F_Erro"))
{
    setCaption(QStringLiteral("Mensagem"));
    setBorderStyle(BorderStyle::None);
    // The client size equals the background image's geometry, so the borderless dialog is exactly
    // its artwork.
    setClientSize(479, 208);
    setPosition(Position::ScreenCenter);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);
    buildDesign();

    // Handlers are registered by name and then bound. OK and the Fechar item share
    // SpeedButton1Click, so both end the dialog with mrOK.
    setHandler(QStringLiteral("SpeedButton1Click"), NotifyEvent([this](QObject* s) { SpeedButton1Click(s); }));
    setHandler(QStringLiteral("Copiarinformaestcnicas1Click"),
               NotifyEvent([this](QObject* s) { Copiarinformaestcnicas1Click(s); }));
    bind(SpeedButton1, Event::OnClick, QStringLiteral("SpeedButton1Click"));
    bind(Fechar1, Event::OnClick, QStringLiteral("SpeedButton1Click"));
    bind(Copiarinformaestcnicas1, Event::OnClick, QStringLiteral("Copiarinformaestcnicas1Click"));
}

TF_Erro::~TF_Erro() = default;

void TF_Erro::buildDesign()
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 479, 208);
    Image1->setPixmap(QPixmap::fromImage(zorva::errors::errorBackground(QStringLiteral("Zorva ERP"))));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(164, 14, 53, 57);
    Image2->setAttribute(Qt::WA_TranslucentBackground);
    Image2->setPixmap(QPixmap::fromImage(zorva::errors::exclamationDisc()));

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(159, 71, 305, 90);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // A message longer than the box scrolls (wheel, arrows, the bar) instead of being cut.
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setFont(zorva::ui::designFont(8));
    Memo1->setPalette(navyText(Memo1->palette(), QPalette::Text));
    // Read-only, but the focus (and so the Enter shortcut of its menu) stays on it.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setFocusPolicy(Qt::StrongFocus);

    SpeedButton1 = new zorva::ui::SpeedButton(this, QStringLiteral("SpeedButton1"));
    SpeedButton1->setCaption(QStringLiteral("&OK"));
    SpeedButton1->setGeometry(270, 169, 100, 25);
    SpeedButton1->setFont(zorva::ui::designFont(8, true));
    SpeedButton1->setPalette(navyText(SpeedButton1->palette(), QPalette::ButtonText));
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    SpeedButton1->setAutoRaise(true);

    PopupMenu1 = new zorva::ui::PopupMenu(this, QStringLiteral("PopupMenu1"));
    Copiarinformaestcnicas1 =
        PopupMenu1->addItem(QStringLiteral("Copiarinformaestcnicas1"), QStringLiteral("Copiar informações técnicas"));
    Fechar1 = PopupMenu1->addItem(QStringLiteral("Fechar1"), QStringLiteral("Fechar"), QKeySequence(Qt::Key_Return));
    // Attaching the menu to Memo1 is what lets Enter in the message reach Fechar1's shortcut; the
    // Enter test relies on this.
    PopupMenu1->attachTo(Memo1);
    Memo1->setFocus();
}

void TF_Erro::SpeedButton1Click(QObject*)
{
    setModalResult(zorva::ui::mrOK);
}

void TF_Erro::Copiarinformaestcnicas1Click(QObject*)
{
    // Copies the text Memo1 shows now, together with the raw text kept by the last ordinary
    // failure.
    QApplication::clipboard()->setText(zorva::errors::technicalInformation(Memo1->toPlainText(), sMensagemTecnica));
}

void TF_Erro::Translate(QObject*, const std::exception& E)
{
    // One message at a time: a failure while the dialog is up (in its own handlers, or in a
    // window behind it) must not replace the text the user is reading.
    if (isVisible()) {
        Application::instance().ShowException(E);
        return;
    }
    const QString message = QString::fromUtf8(E.what());
    // When the marker is present but no rows turn up, listInconsistencies returns false and the
    // failure is shown like any other.
    if (zorva::errors::isAccountingPostingFailure(message) && listInconsistencies())
        return;
    showOrdinaryFailure(message);
}

void TF_Erro::showOrdinaryFailure(const QString& message)
{
    const zorva::errors::ShownFailure failure = zorva::errors::ordinaryFailure(message);
    // Only this path updates the technical text, so a posting failure that was listed leaves the
    // previous text in place.
    sMensagemTecnica = failure.technical;
    Memo1->setPlainText(failure.shown);
    Memo1->setFocus();
    ShowModal();
}

bool TF_Erro::listInconsistencies()
{
    // The rows are recorded before the window exists, so its reopened query reads them.
    zorva::errors::recordInconsistencies();
    // The recorded rows exist only while the window is open: they are cleared whatever
    // happens once they have been recorded.
    bool listed = false;
    try {
        listed = showInconsistencyWindow();
    } catch (...) {
        try {
            zorva::errors::clearInconsistencies();
        } catch (const std::exception&) {
            // The failure already on its way is the one the user needs to see.
        }
        throw;
    }
    // On the normal path the rows are cleared after the window has closed; a failure of this clear
    // propagates.
    zorva::errors::clearInconsistencies();
    return listed;
}

bool TF_Erro::showInconsistencyWindow()
{
    F_ProcessarContabilizacaoInconsistencia =
        Application::instance().CreateForm<TF_ProcessarContabilizacaoInconsistencia>();
    // Freed (its destroy handler runs) however the window ends, also on failure.
    struct FreeAfterwards {
        // Resets the global to null before Free runs, both on return and when an exception leaves
        // the function.
        ~FreeAfterwards() { std::exchange(F_ProcessarContabilizacaoInconsistencia, nullptr)->Free(); }
    } freeAfterwards;
    TF_ProcessarContabilizacaoInconsistencia& window = *F_ProcessarContabilizacaoInconsistencia;
    // Closing and reopening re-runs the query, so it reads the rows just recorded whatever state
    // the window's creation left it in.
    window.Q_Inconsistencia.Close();
    window.Q_Inconsistencia.Open();
    // With no rows, the window is freed without being shown and the caller falls back to the
    // ordinary dialog.
    if (window.Q_Inconsistencia.Eof())
        return false;
    window.ShowModal();
    return true;
}

}  // namespace zorva::errors
