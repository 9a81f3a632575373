/*
 * Turns the command line into a TOptionsOutil, or into the first error found in it. LitOptions
 * runs a TLecteur in three steps: the options are read one by one, the remaining words become the
 * command and its arguments, and the whole is then checked for combinations that do not go
 * together. Nothing is printed or opened here: the caller looks at the help, version and error
 * fields. The functions for numbered names serve both the check of --repeat and the writing of its
 * files.
 */
#include "acq/options.h"

#include <QRegularExpression>
#include <cmath>

#include "gen/generator_address.h"
#include "link/line_speed.h"
#include "link/number_reader.h"
#include "util/program_path.h"

// The option names, accepted words and defaults told here are written again in the parser below. A
// new option also needs its name in kAvecValeur and a branch in Option or OptionBalayage.
const char kAideOutil[] =
    "Utilisation : kovalt-acq [options] identify\n"
    "              kovalt-acq [options] acquire [-o FICHIER|-] [--format rw3|txt|csv]\n"
    "                                           [--decimal .|,] [--image IMAGE]\n"
    "                                           [--repeat N [--interval S]]\n"
    "              kovalt-acq [options] measure MESURE:VOIE[,REF]...\n"
    "              kovalt-acq [options] sweep --generator FAMILLE --generator-port PORT\n"
    "                                         [--generator-baud N] --from F --to F\n"
    "                                         [--per-decade N] [--amplitude VPP]\n"
    "                                         [--settle MS] [--config FICHIER.kv] [-o FICHIER]\n"
    "              kovalt-acq bode FICHIER [--ve NOM --vs NOM --phase NOM]\n"
    "                                      [--model MODELE] [--image IMAGE]\n"
    "Acquisition et mesures avec un oscilloscope Kovalt, sans fenêtre.\n"
    "\n"
    "Commandes :\n"
    "  identify   affiche l'identification de l'oscilloscope (*IDN?) et le modèle reconnu\n"
    "  acquire    lit les voies affichées comme « Acquérir » et écrit le tableau\n"
    "             d'« Enregistrer » (rw3, txt) ou un CSV\n"
    "  measure    fait une lecture des mesures du catalogue comme le « Multimètre » et\n"
    "             écrit leurs valeurs sur une ligne, séparées par des tabulations ;\n"
    "             au plus cinq, par exemple : measure FREQ:1 AC:1 AC:2 PHAS:2,1\n"
    "  sweep      balayage automatique : règle chaque fréquence sur un générateur\n"
    "             programmable, la vérifie, attend, fait la lecture du « Multimètre »\n"
    "             (les voies de kovalt.KV) et écrit un CSV : f_gen puis les voies\n"
    "  bode       lit les points d'un fichier (tableau du « Multimètre » .rw3 ou .txt,\n"
    "             CSV de kovalt-acq sweep) et écrit, un par ligne, « nom<TAB>valeur »\n"
    "             avec le point décimal : fc (ou f1, f2, bandwidth, f0), phase_fc (ou\n"
    "             phase_f1, phase_f2), et avec --model les valeurs ajustées fit_...\n"
    "             et leurs incertitudes types fit_..._u ; en Hz, degrés et dB\n"
    "\n"
    "Options de la liaison (par défaut celles de kovalt.ini) :\n"
    "  --port COMn|CHEMIN        voie série, par exemple COM5 ou /dev/ttyUSB0\n"
    "  --baud N                  vitesse : 9600, 19200, 38400 ou 57600\n"
    "  --handshake xon|dtr|none  contrôle de flux\n"
    "  --simulate MODELE         oscilloscope simulé au lieu de la voie série :\n"
    "                            ox2, ox4, ox6, mtx2 ou mtx4, à 57600 bit/s sauf --baud,\n"
    "                            avec un générateur simulé pour sweep\n"
    "  --settings DOSSIER        réglages de ce lancement dans DOSSIER, comme\n"
    "                            kovalt --settings (kovalt --help dit où ils sont\n"
    "                            sans cette option)\n"
    "\n"
    "Options d'acquire et de measure :\n"
    "  -o FICHIER|-              fichier écrit par acquire, - pour la sortie standard\n"
    "                            (par défaut)\n"
    "  --format rw3|txt|csv      forme du tableau ; par défaut celle de l'extension du\n"
    "                            fichier (.rw3, .csv, sinon txt), csv sur la sortie standard\n"
    "  --decimal .|,             séparateur décimal de rw3, txt et measure ; par défaut\n"
    "                            celui de la langue de l'utilisateur, le point pour\n"
    "                            measure ; le CSV prend toujours le point\n"
    "\n"
    "Options de sweep :\n"
    "  --generator FAMILLE       scpi, rigol, siglent ou feeltech (avec --simulate :\n"
    "                            la famille du générateur simulé, scpi par défaut)\n"
    "  --generator-port PORT     COMn, /dev/ttyUSB0, /dev/usbtmc0 ou tcp://HOTE[:PORT]\n"
    "                            (5025 par défaut) ; inutile avec --simulate\n"
    "  --generator-baud N        vitesse de la voie série du générateur (par défaut\n"
    "                            celle de sa famille : 9600, 115200 pour feeltech)\n"
    "  --from F, --to F          fréquences de début et de fin en Hz (100, 1.5k, 10k)\n"
    "  --per-decade N            points par décade (10 par défaut)\n"
    "  --amplitude VPP           amplitude crête à crête en volts (1 par défaut)\n"
    "  --settle MS               attente après chaque réglage, au moins dix périodes\n"
    "                            (200 ms par défaut)\n"
    "  --config FICHIER.kv       voies mesurées (par défaut le kovalt.KV du Multimètre)\n"
    "  -o FICHIER|-              CSV écrit (sortie standard par défaut)\n"
    "\n"
    "Options d'acquire :\n"
    "  --image IMAGE             écrit aussi la figure de la fenêtre « Traces » :\n"
    "                            IMAGE.png, IMAGE.svg ou IMAGE.pdf\n"
    "  --repeat N                N acquisitions sur la même liaison, une seule\n"
    "                            identification ; chacune dans son fichier : -o (et\n"
    "                            --image) contiennent %d, par exemple -o traces-%03d.csv\n"
    "                            (traces-001.csv, traces-002.csv...)\n"
    "  --interval S              secondes entre les débuts de deux acquisitions de la\n"
    "                            série (0 par défaut : l'une après l'autre)\n"
    "\n"
    "Options de bode (sans oscilloscope) :\n"
    "  --ve NOM, --vs NOM        colonnes de Ve et de Vs ; par défaut celles nommées\n"
    "                            Ve et Vs, sinon (fichier avec unités) les deux\n"
    "                            premières en V\n"
    "  --phase NOM               colonne de la phase ; par défaut la première en °\n"
    "                            (fichier avec unités), sinon celle nommée φ ou …\n"
    "  --model MODELE            ajuste le modèle aux points : lowpass1, highpass1,\n"
    "                            lowpass2, bandpass2 ou highpass2\n"
    "  --image IMAGE             écrit aussi la figure du diagramme de Bode :\n"
    "                            IMAGE.png, IMAGE.svg ou IMAGE.pdf\n"
    "\n"
    "  --version                 affiche la version et quitte\n"
    "  -h, --help                affiche cette aide et quitte\n"
    "\n"
    "Ctrl+C (comme SIGTERM, ou SIGHUP à la fermeture du terminal) arrête la voie en\n"
    "cours de lecture comme « Stop », remet l'oscilloscope dans l'état où il a été\n"
    "trouvé et écrit les voies déjà lues ; un balayage s'arrête après l'échange en\n"
    "cours et écrit les points déjà enregistrés.\n"
    "\n"
    "Codes de sortie : 0 réussite ; 1 échec de l'oscilloscope, du générateur, de la\n"
    "liaison ou du fichier, ou un point du balayage non enregistré (le message dit\n"
    "pourquoi), et pour bode pas de coupure dans la plage mesurée ou un ajustement\n"
    "impossible ; 2 mauvaise utilisation ; 130, 143, 129 arrêt par Ctrl+C, SIGTERM,\n"
    "SIGHUP.\n";

namespace
{

// The options that take a value, as "--baud 57600" or "--baud=57600".
const QStringList kAvecValeur = {
    "--port",     "--baud",  "--handshake",  "--simulate",  "--format",         "--decimal",
    "--settings", "-o",      "--image",      "--repeat",    "--interval",       "--ve",
    "--vs",       "--phase", "--model",      "--generator", "--generator-port", "--generator-baud",
    "--from",     "--to",    "--per-decade", "--amplitude", "--settle",         "--config"};

// Matches %d with an optional width. The group keeps the zero and the digits together: "03" for
// %03d, and nothing for %d. The expression is built once, on first use.
const QRegularExpression& MotifNumero()
{
    static const QRegularExpression motif(QStringLiteral("%(0?[0-9]*)d"));
    return motif;
}

// The value named v among the words of choix, or nothing.
template <class T>
std::optional<T> Parmi(const QString& v, std::initializer_list<std::pair<QStringView, T>> choix)
{
    // The comparison is exact, so "RW3" or "Csv" is not recognised.
    for (const auto& [mot, valeur] : choix)
        if (v == mot) return valeur;
    return std::nullopt;
}

// n for "COMn" in any case with one to five digits, else 0.
int NumeroCom(QStringView v)
{
    // Three letters and one to five digits make 4 to 8 characters. The limit also keeps n at 99999
    // at most, far from overflowing.
    if (v.size() < 4 || v.size() > 8 || !v.startsWith(u"COM", Qt::CaseInsensitive)) return 0;
    int n = 0;
    for (const QChar c : v.mid(3)) {
        if (c < u'0' || c > u'9') return 0;
        n = n * 10 + (c.unicode() - u'0');
    }
    // COM0 gives 0, like a malformed name, and COM70000 gives 70000: the caller has to check the
    // range.
    return n;
}

// The state of one parse. Values go straight into the options, while the members here keep what
// only the parse needs, above all whether an option was given at all, which a value equal to its
// default cannot tell. Call Lit, then Commande, then Accorde, since each relies on what the one
// before stored. Both references must outlive the object.
class TLecteur
{
public:
    TLecteur(const QStringList& a, TOptionsOutil& options) : args(a), o(options) {}

    const QStringList& args;
    TOptionsOutil& o;
    // Kept apart from o.forme until Accorde, because the default depends on the output name, which
    // may come later on the command line.
    std::optional<TFormeSortie> forme;
    bool sortieDonnee = false;
    bool decimaleDonnee = false;
    bool repetitionsDonnees = false;
    bool intervalleDonne = false;
    QStringList mots;            // the command and its arguments
    QStringList optionsBalayage; // given, for the check that sweep is the command
    bool deDonne = false;
    bool aDonne = false;
    bool colonnesDonnees = false;

    // Only the first error is kept. Parsing goes on after it, so later checks may run on refused
    // values, but their messages cannot replace the one that explains the cause.
    void Erreur(const QString& texte)
    {
        if (o.erreur.isEmpty()) o.erreur = texte;
    }

    void Port(const QString& v)
    {
        // COM5 gives port 5, and a text starting with a slash is kept as a device path. COM0 and
        // COM70000 pass neither test and end in the error.
        const int n = NumeroCom(v);
        if (n >= 1 && n <= 65535)
            o.port = n;
        else if (v.startsWith(u'/'))
            o.chemin = v;
        else
            Erreur(QStringLiteral("voie série inconnue : %1 (COMn ou le chemin d'un "
                                  "périphérique, par exemple COM5 ou /dev/ttyUSB0)")
                       .arg(v));
    }

    void Vitesse(const QString& v)
    {
        QString pourquoi;
        o.vitesse = LitVitesse(v, &pourquoi);
        if (!o.vitesse) Erreur(pourquoi);
    }

    void Flux(const QString& v)
    {
        o.flux = Parmi<ThandShake>(v, {{u"xon", hXON}, {u"dtr", hDTR}, {u"none", hNone}});
        if (!o.flux)
            Erreur(QStringLiteral("contrôle de flux inconnu : %1 (xon, dtr ou none)").arg(v));
    }

    void Modele(const QString& v)
    {
        o.simule = sim::ModelFromName(v.toStdString());
        if (!o.simule)
            Erreur(
                QStringLiteral("modèle simulé inconnu : %1 (ox2, ox4, ox6, mtx2 ou mtx4)").arg(v));
    }

    void Forme(const QString& v)
    {
        // An unknown word leaves forme empty, as if the option were absent; the error recorded is
        // what stops the run.
        forme = Parmi<TFormeSortie>(v, {{u"rw3", fsAnalyse}, {u"txt", fsTableau}, {u"csv", fsCsv}});
        if (!forme) Erreur(QStringLiteral("format inconnu : %1 (rw3, txt ou csv)").arg(v));
    }

    void Decimale(const QString& v)
    {
        // Set even for a refused value. When the option is absent, o.decimale is left untouched,
        // and each command then chooses its own separator.
        decimaleDonnee = true;
        if (v == u"." || v == u",")
            o.decimale = v[0];
        else
            Erreur(QStringLiteral("séparateur décimal inconnu : %1 (. ou ,)").arg(v));
    }

    void Image(const QString& v)
    {
        o.image = v;
        // Only the extension is compared in lower case, so courbe.PNG is accepted and the path is
        // kept as typed.
        const QString ext = FileExtension(v).toLower();
        if (ext != u".png" && ext != u".svg" && ext != u".pdf")
            Erreur(QStringLiteral("image inconnue : %1 (un fichier .png, .svg ou .pdf)").arg(v));
    }

    void Repetitions(const QString& v)
    {
        repetitionsDonnees = true;
        bool ok = false;
        o.repetitions = v.toInt(&ok);
        // toInt gives 0 for a malformed or overflowing number, so ok and the lower bound both lead
        // to the error.
        if (!ok || o.repetitions < 1)
            Erreur(QStringLiteral("nombre d'acquisitions mal écrit : %1 (un entier, 1 ou plus)")
                       .arg(v));
    }

    void Intervalle(const QString& v)
    {
        intervalleDonne = true;
        QString point = v;
        // A comma is accepted as well as a point: "0,5" is read as half a second.
        point.replace(u',', u'.');
        bool ok = false;
        o.intervalle = point.toDouble(&ok);
        // The negated comparison also refuses NaN, for which every comparison is false. The upper
        // limit keeps the deadline that Acquiert computes in milliseconds within 64 bits: about
        // 2.1e9 repetitions times 1e6 s times 1000 is near 2.1e18, below 9.2e18.
        if (!ok || !(o.intervalle >= 0) || o.intervalle > 1e6)
            Erreur(QStringLiteral("intervalle mal écrit : %1 (des secondes, par exemple 2 ou 0.5)")
                       .arg(v));
    }

    // A positive number with a point and an optional SI prefix: 1500, 1.5k.
    double Reel(const QString& option, const QString& v, const QString& exemple)
    {
        QString texte = v;
        RemplacePrefixe(texte);
        bool ok = false;
        const double x = texte.toDouble(&ok);
        if (ok && x > 0 && std::isfinite(x)) return x;
        Erreur(QStringLiteral("%1 mal écrit : %2 (un nombre positif avec un point, par exemple "
                              "%3)")
                   .arg(option, v, exemple));
        // Zero only fills the place of a refused value: an error is recorded, and Balayage does
        // not examine the plan then.
        return 0;
    }

    int Entier(const QString& option, const QString& v, int mini, int maxi)
    {
        bool ok = false;
        const int n = v.toInt(&ok);
        // Both bounds are accepted. A refused value returns mini, which stays within the range,
        // along with the error.
        if (ok && n >= mini && n <= maxi) return n;
        Erreur(QStringLiteral("%1 mal écrit : %2 (un entier de %3 à %4)")
                   .arg(option, v)
                   .arg(mini)
                   .arg(maxi));
        return mini;
    }

    // The options of sweep; false for any other.
    bool OptionBalayage(const QString& nom, const QString& v)
    {
        if (nom == u"--generator") {
            o.generateur = FamilleGenDeNom(v);
            if (!o.generateur)
                Erreur(QStringLiteral("générateur inconnu : %1 (%2)").arg(v, NomsFamillesGen()));
        } else if (nom == u"--generator-port") {
            o.portGenerateur = v;
            // The address is parsed only to refuse a bad one early; the options keep the text
            // itself.
            if (!LitAdresseGen(v))
                Erreur(QStringLiteral("port du générateur inconnu : %1 (COMn, un chemin comme "
                                      "/dev/ttyUSB0 ou /dev/usbtmc0, ou tcp://HOTE[:PORT])")
                           .arg(v));
        } else if (nom == u"--generator-baud") {
            o.vitesseGenerateur = Entier(nom, v, 50, 4'000'000);
        } else if (nom == u"--from") {
            o.plan.de = Reel(nom, v, QStringLiteral("100 ou 1.5k"));
            // Marks the option as given, whatever the value, so that Balayage can tell a missing
            // bound from a badly written one.
            deDonne = true;
        } else if (nom == u"--to") {
            o.plan.a = Reel(nom, v, QStringLiteral("10000 ou 10k"));
            aDonne = true;
        } else if (nom == u"--per-decade") {
            o.plan.parDecade = Entier(nom, v, 1, 1000);
        } else if (nom == u"--amplitude") {
            o.plan.amplitude = Reel(nom, v, QStringLiteral("1 ou 0.5"));
        } else if (nom == u"--settle") {
            o.plan.stabilisationMs = Entier(nom, v, 0, 3'600'000);
        } else if (nom == u"--config") {
            o.config = v;
        } else {
            // Returns before the name is recorded, so optionsBalayage holds sweep options only.
            return false;
        }
        optionsBalayage << nom;
        return true;
    }

    void ModeleFiltre(const QString& v)
    {
        // An unknown name leaves the model empty. Accorde also uses its presence to refuse --model
        // outside bode.
        o.modele = GenreNomme(v);
        if (!o.modele)
            Erreur(QStringLiteral("modèle inconnu : %1 (lowpass1, highpass1, lowpass2, bandpass2 "
                                  "ou highpass2)")
                       .arg(v));
    }

    void Colonne(QString& nom, const QString& v)
    {
        // One flag serves the three column options, since they are refused together outside bode.
        colonnesDonnees = true;
        nom = v;
    }

    void Option(const QString& nom, const QString& v)
    {
        // The empty branch is intended: a sweep option has been dealt with entirely inside the
        // call.
        if (OptionBalayage(nom, v)) {
        } else if (nom == u"--ve") {
            Colonne(o.nomVe, v);
        } else if (nom == u"--vs") {
            Colonne(o.nomVs, v);
        } else if (nom == u"--phase") {
            Colonne(o.nomPhase, v);
        } else if (nom == u"--model") {
            ModeleFiltre(v);
        } else if (nom == u"--image") {
            Image(v);
        } else if (nom == u"--repeat") {
            Repetitions(v);
        } else if (nom == u"--interval") {
            Intervalle(v);
        } else if (nom == u"--port") {
            Port(v);
        } else if (nom == u"--baud") {
            Vitesse(v);
        } else if (nom == u"--handshake") {
            Flux(v);
        } else if (nom == u"--simulate") {
            Modele(v);
        } else if (nom == u"--format") {
            Forme(v);
        } else if (nom == u"--decimal") {
            Decimale(v);
        } else if (nom == u"--settings") {
            o.reglages = v;
        } else {
            // What remains is -o, because Lit passes only names from kAvecValeur. A name added to
            // that list without a branch above would be taken for the output file.
            o.sortie = v;
            sortieDonnee = true;
        }
    }

    void Lit()
    {
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString& a = args[i];
            if (a == u"-h" || a == u"--help") {
                // Reading goes on, but LitOptions returns before the checks and main looks at this
                // flag before the error, so the help is shown even beside a wrong option.
                o.aide = true;
                continue;
            }
            if (a == u"--version") {
                o.version = true;
                continue;
            }
            // Only long options are split, at their first equals sign: "--settings=a=b" gives the
            // value "a=b", while "-o=x" stays whole and is refused as unknown.
            const qsizetype egal = a.startsWith(u"--") ? a.indexOf(u'=') : -1;
            const QString nom = egal > 0 ? a.left(egal) : a;
            if (kAvecValeur.contains(nom)) {
                // The next argument is taken as the value whatever it looks like: "--port --baud"
                // makes "--baud" the port, which Port then refuses. The index moves on so that the
                // value is not read again as a word.
                if (egal > 0)
                    Option(nom, a.mid(egal + 1));
                else if (i + 1 < args.size())
                    Option(nom, args[++i]); // "-o -" names standard output
                else
                    Erreur(QStringLiteral("l'option %1 attend une valeur").arg(nom));
            } else if (a.startsWith(u'-') && a.size() > 1) {
                Erreur(QStringLiteral("option inconnue : %1").arg(a));
            } else {
                // A lone "-" that does not follow an option also ends up here, as an ordinary
                // word.
                mots << a;
            }
        }
    }

    void Commande()
    {
        if (mots.isEmpty())
            return Erreur(QStringLiteral("commande manquante : identify, acquire, measure, "
                                         "sweep ou bode"));
        // Words are removed as they are understood, so whatever is left at the end is surplus.
        const QString c = mots.takeFirst();
        o.commande = Parmi<TCommandeOutil>(c, {{u"identify", coIdentifie},
                                               {u"acquire", coAcquiert},
                                               {u"measure", coMesure},
                                               {u"sweep", coBalaie},
                                               {u"bode", coBode}})
                         .value_or(coAucune);
        if (o.commande == coAucune)
            return Erreur(
                QStringLiteral("commande inconnue : %1 (identify, acquire, measure, sweep ou "
                               "bode)")
                    .arg(c));
        // measure uses all the remaining words, hence the return before the check for surplus
        // arguments.
        if (o.commande == coMesure) return Mesures();
        if (o.commande == coBode) {
            if (mots.isEmpty())
                return Erreur(QStringLiteral("bode attend un fichier : le tableau du "
                                             "« Multimètre » ou le CSV d'un balayage"));
            // bode takes exactly one file; a second name is reported by the check below.
            o.fichier = mots.takeFirst();
        }
        if (!mots.isEmpty()) Erreur(QStringLiteral("argument en trop : %1").arg(mots.first()));
    }

    void Mesures()
    {
        if (mots.isEmpty())
            return Erreur(QStringLiteral("measure attend au moins une mesure, par exemple "
                                         "FREQ:1 AC:2 PHAS:2,1"));
        // Mesure gives request i the channel i of its graph without checking, so this limit is
        // what keeps it within the array.
        if (mots.size() > kMesuresMax)
            return Erreur(QStringLiteral("au plus %1 mesures à la fois, comme les voies du "
                                         "Multimètre")
                              .arg(kMesuresMax));
        for (const QString& m : mots) {
            const std::optional<TMesureDemandee> mesure = LitMesure(m);
            // Stops at the first malformed word. Those before it are already stored, but the error
            // keeps them from being used.
            if (!mesure)
                return Erreur(QStringLiteral("mesure mal écrite : %1 (MOT:VOIE ou "
                                             "MOT:VOIE,REF, voies 1 à 4, par exemple PHAS:2,1)")
                                  .arg(m));
            o.mesures.push_back(*mesure);
        }
    }

    // What the options say together.
    void Accorde()
    {
        // These checks run even if the command was missing or unknown. The complaints that follow
        // from it are then dropped, since Erreur keeps the first message. Among several conflicts,
        // the order here decides which one is reported.
        if (o.simule && (o.port || !o.chemin.isEmpty()))
            Erreur(QStringLiteral("--port et --simulate ne vont pas ensemble"));
        // The flag decides, not the text of o.sortie, so "-o -" counts as given too.
        if (sortieDonnee && o.commande != coAcquiert && o.commande != coBalaie)
            Erreur(QStringLiteral("-o ne sert qu'à acquire et sweep"));
        if (forme && o.commande != coAcquiert)
            Erreur(QStringLiteral("--format ne sert qu'à acquire"));
        // Several misplaced sweep options give one message, naming the first in command-line
        // order.
        if (!optionsBalayage.isEmpty() && o.commande != coBalaie)
            Erreur(QStringLiteral("%1 ne sert qu'à sweep").arg(optionsBalayage.first()));
        if (o.commande == coBalaie) Balayage();
        if (!o.image.isEmpty() && o.commande != coAcquiert && o.commande != coBode)
            Erreur(QStringLiteral("--image ne sert qu'à acquire et bode"));
        if ((repetitionsDonnees || intervalleDonne) && o.commande != coAcquiert)
            Erreur(QStringLiteral("--repeat et --interval ne servent qu'à acquire"));
        if ((colonnesDonnees || o.modele) && o.commande != coBode)
            Erreur(QStringLiteral("--ve, --vs, --phase et --model ne servent qu'à bode"));
        // Everything that describes the serial line is refused, but --settings stays allowed: bode
        // also reads the program's settings folder.
        if (o.commande == coBode &&
            (o.simule || o.port || !o.chemin.isEmpty() || o.vitesse || o.flux))
            Erreur(QStringLiteral("bode lit un fichier : il ne se sert pas de l'oscilloscope"));
        // A single acquisition has nothing to space out, so "--repeat 1 --interval 2" is refused
        // as well.
        if (intervalleDonne && o.repetitions < 2)
            Erreur(QStringLiteral("--interval sépare les acquisitions de --repeat N"));
        // Without a number in the name, each acquisition would overwrite the one before. Standard
        // output, "-", has no number either, so a series cannot go there.
        if (o.repetitions > 1 &&
            (!EstNumerote(o.sortie) || (!o.image.isEmpty() && !EstNumerote(o.image))))
            Erreur(QStringLiteral("--repeat écrit un fichier par acquisition : -o et --image "
                                  "contiennent %d, par exemple -o traces-%03d.csv"));
        if (decimaleDonnee && o.commande != coAcquiert && o.commande != coMesure)
            Erreur(QStringLiteral("--decimal ne sert qu'à acquire et measure"));
        // Settled only now that the output name is final, and before the next check, which needs
        // the result: "-o a.csv --decimal ," is refused though --format was never given.
        o.forme = forme ? *forme : FormeParDefaut();
        if (o.commande == coAcquiert && o.forme == fsCsv && o.decimale == u',')
            Erreur(QStringLiteral("le CSV s'écrit toujours avec le point décimal"));
    }

    // What sweep needs: a generator (the simulated one with --simulate) and
    // a plan that fits the table.
    void Balayage()
    {
        if (o.simule && !o.portGenerateur.isEmpty())
            Erreur(QStringLiteral("--generator-port et --simulate ne vont pas ensemble : le "
                                  "générateur est simulé aussi"));
        // With --simulate both may be missing, and --generator may still be given to choose the
        // family imitated.
        if (!o.simule && (!o.generateur || o.portGenerateur.isEmpty()))
            Erreur(QStringLiteral("sweep attend --generator FAMILLE et --generator-port PORT "
                                  "(ou --simulate MODELE)"));
        if (!deDonne || !aDonne) Erreur(QStringLiteral("sweep attend --from F et --to F"));
        // A refused bound has been replaced by 0, so the plan is examined only when everything so
        // far was accepted.
        if (o.erreur.isEmpty()) {
            const QString refus = o.plan.Refus(0);
            if (!refus.isEmpty()) Erreur(refus);
        }
    }

    TFormeSortie FormeParDefaut() const
    {
        // Tested before the extension, as "-" has none and would otherwise fall to the text table.
        if (o.sortie == u"-") return fsCsv;
        const QString ext = FileExtension(o.sortie);
        // Case does not matter: releve.RW3 gives fsAnalyse.
        if (ext.compare(u".rw3", Qt::CaseInsensitive) == 0) return fsAnalyse;
        if (ext.compare(u".csv", Qt::CaseInsensitive) == 0) return fsCsv;
        return fsTableau; // as "Enregistrer" does for every other name
    }
};

} // namespace

bool EstNumerote(const QString& modele)
{
    // Exactly one, because NomNumerote fills in the first match only: in "a-%d-%d" the second
    // would stay in the name as it is.
    return modele.count(MotifNumero()) == 1;
}

QString NomNumerote(const QString& modele, int n)
{
    const QRegularExpressionMatch m = MotifNumero().match(modele);
    // A name without a number comes back unchanged, which a single acquisition relies on, since
    // Acquiert passes every name through here.
    if (!m.hasMatch()) return modele;
    const QString largeur = m.captured(1);
    // For traces-%03d.csv and n = 7, "03" gives width 3 and fill 0, hence traces-007.csv. "%3d"
    // pads with spaces, and "%d" has an empty width, read as 0, so nothing is added. The width is
    // a minimum: 1000 is written in full.
    const QString numero = QStringLiteral("%1").arg(n, largeur.toInt(), 10,
                                                    QChar(largeur.startsWith(u'0') ? u'0' : u' '));
    // The name is joined from pieces rather than passed to arg, which would take a "%1" in the
    // user's file name for a place to fill.
    return modele.left(m.capturedStart()) + numero + modele.mid(m.capturedEnd());
}

std::optional<TMesureDemandee> LitMesure(const QString& texte)
{
    // The channels are limited to 1 to 4 whatever the instrument has, as it is not connected yet.
    // The keyword is checked for its shape only; the catalogue decides later whether it exists.
    static const QRegularExpression forme(
        QStringLiteral("^([A-Za-z][A-Za-z0-9]*):([1-4])(?:,([1-4]))?$"));
    const QRegularExpressionMatch m = forme.match(texte);
    if (!m.hasMatch()) return std::nullopt;
    TMesureDemandee d;
    d.motCle = m.captured(1).toLatin1();
    d.voie = m.captured(2).toInt();
    // PHAS:2,1 gives channel 2 and reference 1; FREQ:1 has no third group and keeps the default
    // reference.
    if (m.hasCaptured(3)) d.reference = m.captured(3).toInt();
    d.texte = texte;
    return d;
}

TOptionsOutil LitOptions(const QStringList& args)
{
    TOptionsOutil o;
    TLecteur lecteur(args, o);
    lecteur.Lit();
    // Help and version need no command, so "kovalt-acq --help" must return before Commande reports
    // a missing one.
    if (o.aide || o.version) return o;
    lecteur.Commande();
    lecteur.Accorde();
    return o;
}
