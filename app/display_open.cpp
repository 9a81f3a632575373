/*
 * Starts the Qt application with its messages held back, so that a display failure gives one plain
 * explanation. OuvreAffichage first checks the environment, then constructs the application under
 * a temporary handler that stores ordinary messages in retenus and ends the process on a fatal
 * one. After a successful start the former handler returns and the stored messages are replayed
 * through it.
 */
#include "app/display_open.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

// Holds copies, because the handler's context and its category pointer need not outlive the call.
struct TMessageRetenu {
    QtMsgType type;
    QByteArray categorie;
    QString texte;
};

// At file scope because a Qt message handler is a plain function and can carry no state of its
// own.
std::vector<TMessageRetenu> retenus;

// The variables that choose the display, as they are set.
QString Affichage()
{
    QStringList variables;
    for (const char* nom : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(nom))
            variables << QStringLiteral("%1=%2").arg(QString::fromLatin1(nom),
                                                     qEnvironmentVariable(nom));
    return variables.join(QStringLiteral(", "));
}

void DitSansAffichage(const QString& pourquoi)
{
    const QString texte =
        QStringLiteral("kovalt : %1 : la fenêtre ne peut pas s'ouvrir.\n"
                       "Sans écran, kovalt-acq lit l'oscilloscope ; QT_QPA_PLATFORM=offscreen "
                       "fait tourner kovalt sans rien montrer.\n")
            .arg(pourquoi);
    std::fputs(texte.toLocal8Bit().constData(), stderr);
}

// Installed while the application starts: the toolkit's fatal error there is
// a display it could not open.
void PendantLeDemarrage(QtMsgType type, const QMessageLogContext& contexte, const QString& texte)
{
    if (type == QtFatalMsg) {
        DitSansAffichage(QStringLiteral("impossible d'ouvrir l'affichage (%1)").arg(Affichage()));
        // Returning would let Qt abort after a fatal message. _Exit runs no destructors or exit
        // handlers, which suits an application still half constructed.
        std::_Exit(1);
    }
    retenus.push_back({type, QByteArray(contexte.category), texte});
}

} // namespace

// argc is a reference because QApplication keeps one to it: the caller's variable must live as
// long as the result.
std::unique_ptr<QApplication> OuvreAffichage(int& argc, char** argv)
{
    if (Affichage().isEmpty()) {
        DitSansAffichage(QStringLiteral("aucun affichage (ni DISPLAY ni WAYLAND_DISPLAY)"));
        return nullptr;
    }
    const QtMessageHandler precedent = qInstallMessageHandler(PendantLeDemarrage);
    auto app = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(precedent);
    // Replayed only once the former handler is back; under the temporary one each message would be
    // appended to the list being walked.
    for (const TMessageRetenu& m : retenus)
        qt_message_output(m.type, QMessageLogContext(nullptr, 0, nullptr, m.categorie.constData()),
                          m.texte);
    retenus.clear();
    return app;
}
