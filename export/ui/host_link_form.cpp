/*
 * Passes acquisitions to the host program and answers the commands it sends back. Going out, the
 * text is put on the clipboard, then Execute starts the host if needed, opens a DDE link and sends
 * a short macro that says what to do with it. Coming in, ServeurDDEExecuteMacro turns each command
 * into a signal for the window, or into a new page choice. ConstanteDlg, etat and grapheOsc may
 * each be null, and the methods check them before use.
 */
#include "export/ui/host_link_form.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

#include "acquisition/channel_set.h"
#include "export/host_command.h"
#include "export/mult_payload.h"
#include "export/osc_payload.h"
#include "export/ui/page_info_dialog.h"
#include "link/link_state.h"
#include "platform/dde/host_lock.h"
#include "platform/message_loop.h"
#include "platform/registry.h"
#include "platform/shell_open.h"
#include "util/app_title.h"
#include "util/decimal_separator.h"
#include "util/program_path.h"

namespace
{

const QString kHote = QStringLiteral("Tracelia");
const QString kSujet = QStringLiteral("ServeurDDE");

QString CheminHote()
{
    TRegistry registre;
    QString chemin;
    if (registre.OpenKey(QStringLiteral("Software\\Tracelia\\Tracelia"), false))
        chemin = registre.ReadString(QStringLiteral("Path"));
    // The second key is tried only when the first is absent or its Path is empty. The result is
    // empty when neither has one.
    if (chemin.isEmpty() && registre.OpenKey(QStringLiteral("Software\\Tracelia"), false))
        chemin = registre.ReadString(QStringLiteral("Path"));
    return chemin;
}

} // namespace

QByteArray MacroTenvoi(Tenvoi ordre)
{
    switch (ordre) {
    case eAdd:
        return QByteArrayLiteral("CLIP|ADD");
    case eLoad:
        return QByteArrayLiteral("CLIP|LOAD");
    case ePlus:
        return QByteArrayLiteral("CLIP|PLUS");
    case eAddCol:
        return QByteArrayLiteral("CLIP|ADDCOL");
    case eFocus:
        return QByteArrayLiteral("FOCUS");
    }
    // Reached only by a value outside the enum; EnvoieMacro sends nothing for an empty macro.
    return {};
}

// Qt::Window keeps the form out of its parent's client area.
TFormDDE::TFormDDE(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Acquisition"));
    MontreMessage = [this](QMessageBox::Icon icone, const QString& titre, const QString& texte) {
        QMessageBox boite(icone, titre, texte, QMessageBox::Ok, parentWidget());
        boite.exec();
    };
    // Set before FormCreate opens the server, so that a command finds its handler in place.
    ServeurDDE.OnExecuteMacro = [this](const QStringList& lignes, bool attendu) {
        ServeurDDEExecuteMacro(lignes, attendu);
    };
    FormCreate();
}

void TFormDDE::FormCreate()
{
    premiereFois = true;
    ClientDDE.ServiceApplication = CheminHote();
    // Without the service (another copy of the program holds it) the host
    // cannot call us; sending to it still works, so nothing is said.
    ServeurDDE.Open(ProgramServiceName(), kSujet);
}

// False without the dialog, in which case EnvoieTexte sends eLoad.
bool TFormDDE::NouvellePage() const
{
    return ConstanteDlg && ConstanteDlg->Renseignements().NouvellePage;
}

void TFormDDE::ChoisitNouvellePage()
{
    if (ConstanteDlg) ConstanteDlg->ChoisitNouvellePage();
}

void TFormDDE::Informe(const QString& texte)
{
    MontreMessage(QMessageBox::NoIcon, TitreApplication(), texte);
}

void TFormDDE::EnvoieTexte(const QString& texte, bool DDE)
{
    const bool nouvellePage = NouvellePage();
    // The clipboard must be filled before the macro leaves, since the CLIP commands refer to its
    // contents. Without DDE, this copy is all that happens.
    QGuiApplication::clipboard()->setText(texte);
    if (DDE) Execute(nouvellePage ? eAdd : eLoad);
}

void TFormDDE::EnvoieDonneesOsc(bool DDE, bool UnePeriode)
{
    // Without a graph the clipboard is left as it was.
    if (!grapheOsc) return;
    TExportOsc options;
    if (ConstanteDlg) options.page = ConstanteDlg->Renseignements();
    if (etat) options.identiteScope = etat->IdentiteScope;
    options.unePeriode = UnePeriode;
    const TPayloadOsc payload = TexteOscillo(*grapheOsc, options, DecimalSeparator());
    debutOsc = payload.fenetre.debutOsc;
    finOsc = payload.fenetre.finOsc;
    EnvoieTexte(payload.texte, DDE);
    // Comes after the send, so that this one still goes by the choice as it stood.
    ChoisitNouvellePage();
}

void TFormDDE::EnvoieDonneesMult(const TTableNommee& table, bool DDE)
{
    EnvoieTexte(TexteMult(etat ? etat->IdentiteScope : QByteArray(), table, DecimalSeparator()),
                DDE);
}

void TFormDDE::LanceTracelia()
{
    if (HostLockHeld(kHote)) return;
    // The pause is taken only when something was really started.
    if (ShellOpen(ClientDDE.ServiceApplication)) Sleep(kPauseHoteMs);
}

void TFormDDE::Execute(Tenvoi Ordre)
{
    LanceTracelia();
    ClientDDE.SetLink(kHote, kSujet);
    if (ClientDDE.OpenLink()) {
        EnvoieMacro(Ordre);
        return;
    }
    // Second and last attempt, after a pause that gives a host still starting the time to answer.
    Sleep(kPauseHoteMs);
    ClientDDE.SetLink(kHote, kSujet);
    if (ClientDDE.OpenLink())
        EnvoieMacro(Ordre);
    else if (premiereFois)
        Informe(QStringLiteral("Impossible de lancer Tracelia"));
    // With the test above, the message about the launch is shown at most once after FormCreate,
    // not at every send.
    premiereFois = false;
}

// Expects the link that Execute has opened, and closes it whether or not the macro went through.
void TFormDDE::EnvoieMacro(Tenvoi Ordre)
{
    const QByteArray macro = MacroTenvoi(Ordre);
    if (!macro.isEmpty() && !ClientDDE.ExecuteMacro(macro, false))
        Informe(QStringLiteral("Transfert non exécuté"));
    ClientDDE.CloseLink();
}

void TFormDDE::ServeurDDEExecuteMacro(const QStringList& Msg, bool attendu)
{
    // A command that did not wait starts afresh, so an unknown one gets its box. One that waited
    // finds the flag as the earlier box left it.
    if (!attendu) apresBoite_ = false;
    if (Msg.isEmpty()) return;
    try {
        const QString& ligne = Msg.first();
        switch (CommandeHote(ligne)) {
        case chPreparePage:
            ChoisitNouvellePage();
            emit FocusDemande();
            break;
        case chFocus:
            emit FocusDemande();
            break;
        case chGetData:
            ChoisitNouvellePage();
            emit AcquisitionDemandee();
            break;
        case chOuvre:
            // A URL: the path's own characters cross the conversation's
            // Windows-1252 text whatever they are.
            if (Msg.size() > 1)
                emit OuvertureDemandee(QUrl::fromEncoded(Msg[1].toLatin1()).toLocalFile());
            emit FocusDemande();
            break;
        case chInconnue:
            // Those that came while a box was open are answered now, without
            // a box of their own: a flood of them must not bury the window.
            if (apresBoite_) break;
            // Set before the box, which blocks until it is closed, so that the commands held back
            // meanwhile find it already set.
            apresBoite_ = true;
            MontreMessage(QMessageBox::Critical, QStringLiteral("Erreur"),
                          QStringLiteral("Fonction inconnue : ") + LigneLisible(ligne));
            break;
        }
    } catch (...) {
        // The host's transaction is acknowledged whatever happened here.
    }
}
