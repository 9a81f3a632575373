/*
 * Turns the argument list into a TOptionsProgramme in one pass from left to right. TLecteur
 * recognises each option, and its helpers fetch the value, from after "=" or from the next
 * argument, moving the shared index past what they consume. A bad argument does not stop the pass:
 * the first error is kept and reading goes on, so a --help further along is still seen.
 */
#include "app/command_line.h"

#include "link/line_speed.h"

const char kUsageProgramme[] =
    "Utilisation : kovalt [--simulate [MODELE]] [--baud N] [--settings DOSSIER] [--start-only]\n"
    "                     [FICHIER.txt|FICHIER.rw3|FICHIER.csv]\n"
    "              kovalt --version | -h | --help\n"
    "(kovalt --help liste les options)\n";

namespace
{

class TLecteur
{
public:
    TLecteur(const QStringList& a, TOptionsProgramme& options) : args(a), o(options) {}

    void Lit()
    {
        // The index is a member because Valeur and Modele advance it when they take the next
        // argument.
        for (i = 0; i < args.size(); ++i) {
            const QString& a = args[i];
            // Only long options are split: "--baud=9600" gives the name "--baud" and the value
            // "9600", while "-h=1" stays whole and is unknown.
            const qsizetype egal = a.startsWith(u"--") ? a.indexOf(u'=') : -1;
            const QString nom = egal > 0 ? a.left(egal) : a;
            // Set again for each argument, so that a joined value never carries over to the next
            // option.
            valeurJointe = egal > 0 ? std::optional(a.mid(egal + 1)) : std::nullopt;
            if (nom == u"-h" || nom == u"--help") {
                o.aide = true;
            } else if (nom == u"--version") {
                o.version = true;
            } else if (nom == u"--start-only") {
                o.demarrageSeul = true;
            } else if (nom == u"--settings") {
                if (const auto v = Valeur(nom)) o.reglages = *v;
            } else if (nom == u"--baud") {
                if (const auto v = Valeur(nom)) Vitesse(*v);
            } else if (nom == u"--simulate") {
                Modele();
            } else if (a.startsWith(u'-') && a.size() > 1) {
                Erreur(QStringLiteral("option inconnue : %1").arg(a));
            } else if (o.fichier.isEmpty()) {
                o.fichier = a;
            } else {
                Erreur(QStringLiteral("argument en trop : %1").arg(a));
            }
        }
    }

private:
    const QStringList& args;
    TOptionsProgramme& o;
    qsizetype i = 0;
    std::optional<QString> valeurJointe; // the value after "=" of the current option

    void Erreur(const QString& texte)
    {
        if (o.erreur.isEmpty()) o.erreur = texte;
    }

    std::optional<QString> Valeur(const QString& nom)
    {
        // An empty joined value, as in "--settings=", still counts as a value.
        if (valeurJointe) return valeurJointe;
        // Taken even when it starts with "-", unlike the optional model of --simulate.
        if (i + 1 < args.size()) return args[++i];
        Erreur(QStringLiteral("l'option %1 attend une valeur").arg(nom));
        return std::nullopt;
    }

    void Vitesse(const QString& v)
    {
        QString pourquoi;
        o.vitesse = LitVitesse(v, &pourquoi);
        if (!o.vitesse) Erreur(pourquoi);
    }

    // The model is the next argument unless that is an option: mtx4 by default.
    void Modele()
    {
        // A file name right after a bare --simulate is read as the model: "--simulate a.txt" looks
        // up a.txt, while "--simulate=ox2 a.txt" keeps it as the file.
        QString nom = QStringLiteral("mtx4");
        if (valeurJointe)
            nom = *valeurJointe;
        else if (i + 1 < args.size() && !args[i + 1].startsWith(u'-'))
            nom = args[++i];
        o.simule = sim::ModelFromName(nom.toStdString());
        if (!o.simule)
            Erreur(QStringLiteral("modèle simulé inconnu : %1 (ox2, ox4, ox6, mtx2 ou mtx4)")
                       .arg(nom));
    }
};

} // namespace

TOptionsProgramme LitOptionsProgramme(const QStringList& args)
{
    TOptionsProgramme o;
    TLecteur(args, o).Lit();
    return o;
}
