#include "app/running_copy.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include "platform/dde/client.h"
#include "platform/dde/folder.h"
#include "platform/own_files.h"
#include "util/program_path.h"

namespace
{

const QString kSujet = QStringLiteral("ServeurDDE");

// Where the serving copy names its settings file: beside its socket, in the
// folder only the user can reach.
QString Annonce()
{
    const QString service = ConversationPath(ProgramServiceName(), kSujet);
    return service.isEmpty() ? QString() : service + QStringLiteral(".reglages");
}

// This run's settings file by its real folder, so that two paths to one
// folder name the same settings.
QString Reglages()
{
    const QFileInfo fichier(SettingsFilePath());
    const QString dossier = QDir(fichier.absolutePath()).canonicalPath();
    return (dossier.isEmpty() ? fichier.absolutePath() : dossier) + u'/' + fichier.fileName();
}

QString ReglagesAnnonces()
{
    QFile annonce(Annonce());
    if (!annonce.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(annonce.readAll());
}

} // namespace

TCopieEnMarche AmeneCopieEnMarche(const QString& fichier)
{
    TClientDDE client;
    client.SetLink(ProgramServiceName(), kSujet);
    if (!client.OpenLink()) return {};
    const QString siens = ReglagesAnnonces();
    if (!siens.isEmpty() && siens != Reglages()) return {cpAutresReglages, siens};
    const QByteArray demande =
        fichier.isEmpty()
            ? QByteArrayLiteral("FOCUS")
            : "OUVRE\n" + QUrl::fromLocalFile(QFileInfo(fichier).absoluteFilePath()).toEncoded();
    if (!client.ExecuteMacro(demande, false)) return {};
    return {cpAmenee, {}};
}

void AnnonceReglages()
{
    const QString chemin = Annonce();
    if (chemin.isEmpty()) return;
    QSaveFile annonce(chemin);
    // Without it a later copy takes us for one with its own settings.
    if (annonce.open(QIODevice::WriteOnly)) {
        annonce.write(Reglages().toUtf8());
        annonce.commit();
    }
}
