#include "display/traces.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "acquisition/channel_set.h"
#include "export/osc_table.h"
#include "link/instrument_family.h"
#include "util/cp1252.h"

namespace
{

constexpr int kDivisionsX = 10;
constexpr int kDivisionsY = 8;

// The instrument's channels first, then colours that stand apart from them
// on white, for files of more columns.
constexpr std::array<TCouleur, 8> kCouleurs = {0x008000, 0xff0000, 0x0000ff, 0xff00ff,
                                               0x008080, 0xff8000, 0x808000, 0x800080};

struct TEtendue {
    double min = 0, max = 0;
    bool vide = true;
};

TEtendue Etendue(const std::vector<double>& valeurs)
{
    TEtendue e;
    for (const double v : valeurs) {
        if (!std::isfinite(v)) continue;
        if (e.vide) e.min = e.max = v;
        e.min = std::min(e.min, v);
        e.max = std::max(e.max, v);
        e.vide = false;
    }
    return e;
}

// Three significant digits: a record that spans the ten divisions but for
// its last step still shows the instrument's time base.
double TroisChiffres(double x)
{
    const double q = std::pow(10.0, std::floor(std::log10(x)) - 2);
    return std::nearbyint(x / q) * q;
}

// The ten divisions at full view: from the first sample over as many steps
// as there are samples, so a record that spanned the instrument's screen
// spans it again, a saved one (its last sample left out) too.
void CadreAbscisse(TCourbe& x)
{
    const std::vector<double>& v = x.colonne.Valeurs;
    const TEtendue e = Etendue(v);
    x.centre = e.vide ? 0 : e.min;
    x.parDivision = 1;
    if (e.vide || e.max <= e.min) return;
    const double etendue = e.max - e.min;
    const bool croissante = v.size() >= 2 && v.front() == e.min && v.back() == e.max;
    double pas = etendue / kDivisionsX;
    if (croissante)
        pas = TroisChiffres(etendue / double(v.size() - 1) * double(v.size()) / kDivisionsX);
    x.parDivision = pas * kDivisionsX >= etendue ? pas : etendue / kDivisionsX;
}

// A 1-2-5 step that holds every value in the eight divisions, zero on a grid line.
void CadreVoie(TCourbe& c)
{
    const TEtendue e = Etendue(c.colonne.Valeurs);
    if (e.vide) return;
    const double etendue = e.max - e.min;
    const double milieu = (e.max + e.min) / 2;
    if (etendue > 0)
        c.parDivision = Pas125(etendue / (kDivisionsY - 1));
    else
        c.parDivision = milieu != 0 ? Pas125(std::fabs(milieu) / 3) : 1;
    c.centre = std::nearbyint(milieu / c.parDivision) * c.parDivision;
}

} // namespace

double Pas125(double x)
{
    const double decade = std::pow(10.0, std::floor(std::log10(x)));
    for (const double m : {1.0, 2.0, 5.0})
        if (m * decade >= x * (1 - 1e-9)) return m * decade;
    return 10 * decade;
}

TTraces TracesAcquisition(const TgrapheOsc& graphe, const TFamille& famille,
                          const QByteArray& nomOscillo, const QDateTime& date, bool xy)
{
    TTraces t;
    t.instrument = FromCp1252(nomOscillo);
    t.date = date;
    const qint32 n = graphe.NbreExporte();
    if (n == 0) return t;
    TTableLue lue = TableLue(TableOscillo(graphe, 0, n));
    t.abscisse.colonne = std::move(lue.Colonnes[0]);
    t.abscisse.couleur = graphe.voie[0].couleur;
    std::size_t k = 1;
    for (int i = 1; i <= 4; ++i) {
        if (!graphe.Exportee(i)) continue;
        const TvoieOscillo& v = graphe.voie[i];
        TCourbe c{std::move(lue.Colonnes[k++]), v.couleur, 1, 0};
        if (!v.NomSaisi.isEmpty()) c.colonne.EnTete.Nom = v.NomSaisi;
        c.colonne.EnTete.Signif = v.SignifSaisi;
        c.parDivision = v.increment * famille.codesParDivision;
        c.centre = (famille.pleineEchelle / 2 - v.origine) * v.increment - v.offsetAna;
        t.voies.push_back(std::move(c));
    }
    CadreAbscisse(t.abscisse);
    t.xy = xy && t.voies.size() >= 2;
    return t;
}

TTraces TracesFichier(const TTableLue& table, const QString& nomFichier, const QDateTime& date)
{
    TTraces t;
    t.fichier = nomFichier;
    t.date = date;
    if (table.Titre.startsWith(u"Kovalt ")) t.instrument = table.Titre.mid(7);
    if (table.Colonnes.empty()) return t;
    // A CSV names its columns only: kovalt-acq's, time then volts.
    const auto unite = [&](TColonneLue& c, const char16_t* defaut) {
        if (table.Forme == flCsv && c.EnTete.Unite.isEmpty())
            c.EnTete.Unite = QString::fromUtf16(defaut);
    };
    t.abscisse.colonne = table.Colonnes[0];
    unite(t.abscisse.colonne, u"s");
    CadreAbscisse(t.abscisse);
    for (std::size_t c = 1; c < table.Colonnes.size(); ++c) {
        TCourbe courbe{table.Colonnes[c], kCouleurs[(c - 1) % kCouleurs.size()], 1, 0};
        unite(courbe.colonne, u"V");
        CadreVoie(courbe);
        t.voies.push_back(std::move(courbe));
    }
    return t;
}
