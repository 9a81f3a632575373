/*
 * Produces the --help text from one French template whose numbered places are filled with the
 * paths in force for this run. TexteAide gathers the settings, configuration and registry files,
 * the current folder and two special folders, the last two through Dossier, which supplies a
 * substitute when it gets no path. Since the paths are computed at the call, the settings folder
 * has to be chosen before it, as main does with SetSettingsFolder.
 */
#include "app/help_text.h"

#include <QDir>

#include "platform/own_files.h"
#include "platform/registry.h"
#include "util/folders.h"

namespace
{

// UTF-8 text with places %1 to %6, numbered in the order of the arguments in TexteAide: settings
// file, .KV file, registry file, current folder, documents, application data. A new path needs
// both a place here and an argument there, and a percent sign followed by a digit would be taken
// for a place. The options and the model names repeat what TLecteur accepts, with mtx4 as the
// default in its Modele, so a change on one side has to be made on the other.
const char kAide[] =
    "Utilisation : kovalt [options] [FICHIER]\n"
    "Acquisition avec oscilloscope Kovalt : lit les courbes d'un oscilloscope Kovalt OX\n"
    "ou MTX sur une voie série, les affiche, les enregistre et les envoie vers Tracelia.\n"
    "FICHIER (.rw3, .txt ou .csv enregistré par le programme ou kovalt-acq) s'ouvre\n"
    "dans la fenêtre « Traces », ou dans le « Diagramme de Bode » quand il tient les\n"
    "points du « Multimètre » ou un balayage de kovalt-acq sweep (première colonne f_gen).\n"
    "\n"
    "Options :\n"
    "  --simulate [MODELE]  travaille avec un oscilloscope simulé au lieu de la\n"
    "                       voie série configurée ; MODELE : ox2, ox4, ox6, mtx2\n"
    "                       ou mtx4 (mtx4 par défaut) ; la ligne démarre à\n"
    "                       57600 bit/s (sauf --baud), sans changer le port ni la\n"
    "                       vitesse enregistrés ; un générateur simulé (scpi)\n"
    "                       l'accompagne pour le « Balayage » du « Multimètre »\n"
    "  --baud N             vitesse de ce lancement : 9600, 19200, 38400 ou 57600 ;\n"
    "                       celle des réglages reste pour les lancements suivants\n"
    "  --settings DOSSIER   garde les réglages de ce lancement (kovalt.ini,\n"
    "                       kovalt.KV, registry.conf) dans DOSSIER, créé au besoin\n"
    "  --start-only         démarre, se connecte à l'oscilloscope puis quitte\n"
    "                       (pour mesurer le démarrage)\n"
    "  --version            affiche la version et quitte\n"
    "  -h, --help           affiche cette aide et quitte\n"
    "\n"
    "Fichiers de ce lancement :\n"
    "  %1\n"
    "      réglages : voie série, noms des voies, catalogue des mesures,\n"
    "      section [Ports] (numéros COM des périphériques)\n"
    "  %2\n"
    "      configuration de la fenêtre « Multimètre »\n"
    "  Ces deux fichiers sont à côté du programme quand il n'est pas installé et\n"
    "  que son dossier est modifiable ; sinon dans $XDG_CONFIG_HOME/Kovalt\n"
    "  (~/.config/Kovalt), où le premier lancement copie ceux de share/kovalt.\n"
    "  %3\n"
    "      seconde copie des réglages ; chemin de Tracelia\n"
    "      (clé Software\\Tracelia\\Tracelia, valeur Path)\n"
    "  kovalt.TRC, kovalt.LOG\n"
    "      trace et journal de la voie série (case « Trace » de « Voie série »),\n"
    "      écrits dans le dossier courant (%4)\n"
    "  %5Tracelia, %6Tracelia\n"
    "      dossiers créés pour Tracelia au démarrage\n"
    "  $XDG_RUNTIME_DIR/kovalt-dde/, $XDG_RUNTIME_DIR/Tracelia.lock\n"
    "      conversations avec Tracelia et repère « Tracelia en marche »\n"
    "      (sans $XDG_RUNTIME_DIR privé : /tmp/kovalt-dde-<uid>)\n"
    "\n"
    "Environnement :\n"
    "  HOME, XDG_CONFIG_HOME   dossier des réglages\n"
    "  XDG_DATA_HOME           dossier de données de Tracelia (~/.local/share)\n"
    "  XDG_RUNTIME_DIR         dossier des conversations avec Tracelia\n"
    "  LC_ALL, LC_NUMERIC, LANG\n"
    "                          séparateur décimal des valeurs affichées et exportées\n"
    "  LC_ALL, LC_MESSAGES, LANG\n"
    "                          langue des raisons d'échec données par le système\n"
    "  DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM\n"
    "                          affichage (QT_QPA_PLATFORM=offscreen : sans écran)\n";

QString Dossier(int id)
{
    // Remains the answer when DossierSpecial leaves the string untouched; its result is not
    // tested. The final slash matters, because the template puts "Tracelia" straight after the
    // place: the fallback prints as "(inconnu)/Tracelia", and a folder "/home/u/Documents/" as
    // "/home/u/Documents/Tracelia".
    QString dossier = QStringLiteral("(inconnu)/");
    DossierSpecial(id, dossier);
    return dossier;
}

} // namespace

QString TexteAide()
{
    constexpr int kDocuments = 5;
    constexpr int kDonneesAppli = 26;
    // A single arg call with all six values replaces the places in one pass. Chained calls would
    // search the text already filled in, so a folder whose name contains "%2" would be altered by
    // the next value.
    return QString::fromUtf8(kAide).arg(SettingsFilePath(), OwnFilePath(QStringLiteral(".KV")),
                                        RegistryFilePath(), QDir::currentPath(),
                                        Dossier(kDocuments), Dossier(kDonneesAppli));
}
