/*
 * Finds the figure library, resolves its two entry points and forwards calls to them. Charge must
 * have returned true before Application or Ecrit is called, since both use the pointers unchecked.
 */
#include "acq/figure_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace
{

// The folder of this program, before any application object exists.
QString DossierProgramme()
{
    // The link leads to the running executable, and the canonical path gives its real folder even
    // when it was started through a symbolic link.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace

bool TModuleFigure::Charge(QString* erreur)
{
    const QString nom = QStringLiteral("kovalt-figure.so");
    const QString dossier = DossierProgramme();
    // The installed place is tried first, then the program's own folder.
    const QStringList chemins = {
        QDir::cleanPath(dossier + QStringLiteral("/" KOVALT_FIGURE_FROM_BIN "/") + nom),
        dossier + u'/' + nom};
    QString raison;
    for (const QString& chemin : chemins) {
        if (!QFileInfo::exists(chemin)) continue;
        bibliotheque_.setFileName(chemin);
        cree_ = reinterpret_cast<TCreeApplication>(bibliotheque_.resolve(kCreeApplication));
        ecrit_ = reinterpret_cast<TEcritFigure>(bibliotheque_.resolve(kEcritFigure));
        if (cree_ && ecrit_) return true;
        // Stays empty if neither file exists, and the message then lists the paths tried.
        raison = bibliotheque_.errorString();
    }
    if (erreur)
        *erreur = QStringLiteral("Impossible de dessiner la figure : le module %1 manque (%2)")
                      .arg(nom, raison.isEmpty() ? chemins.join(QStringLiteral(", ")) : raison);
    return false;
}

std::unique_ptr<QCoreApplication> TModuleFigure::Application(int& argc, char** argv) const
{
    return std::unique_ptr<QCoreApplication>(cree_(argc, argv));
}

bool TModuleFigure::Ecrit(const TDemandeFigure& demande, QString* erreur) const
{
    return ecrit_(demande, erreur);
}
