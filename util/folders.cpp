/*
 * Maps folder identifiers to paths ending in a slash, and uses them to create the Tracelia
 * folders.
 */
#include "util/folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace
{
constexpr int kDossierDocuments = 5;
constexpr int kDossierDonneesAppli = 26;
} // namespace

QString AjouteSeparateur(const QString& path)
{
    // An empty path must not gain a slash, which would turn it into the root directory.
    if (path.isEmpty() || path.endsWith(u'/')) return path;
    return path + u'/';
}

void DossierSpecial(int id, QString& result)
{
    QString chemin;
    if (id == kDossierDocuments)
        chemin = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    else if (id == kDossierDonneesAppli)
        chemin = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!chemin.isEmpty()) result = AjouteSeparateur(chemin);
}

void CreeDossiersTracelia()
{
    for (const int id : {kDossierDocuments, kDossierDonneesAppli}) {
        QString dossier;
        DossierSpecial(id, dossier);
        dossier += QStringLiteral("Tracelia");
        // mkdir and not mkpath: a profile without its documents folder is the
        // user's choice, not ours to complete.
        if (!QFileInfo(dossier).isDir()) QDir().mkdir(dossier);
    }
}
