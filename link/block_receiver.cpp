/*
 * Turns the bytes of a trace reply into integer samples, one byte at a time, through a state
 * machine held in etat_. Prepare must come first: it sets the destination, the count and the
 * family, and starts the wait for "#". Recoit then gathers the header text and the length digits,
 * LongueurComplete checks them and fixes the sample width and count, and Stocke fills the array.
 * The last sample, a refusal and an empty block lead to atStatus, where further bytes are counted
 * but not stored.
 */
#include "link/block_receiver.h"

#include "link/header_fields.h"
#include "link/instrument_family.h"
#include "platform/apd_com_port.h"

#include <algorithm>
#include <limits>
#include <new>

namespace
{

constexpr int kLargeurMax = 4;
// The largest block a channel's array can take: every sample at the widest.
constexpr qint64 kOctetsMax = qint64(kEchantillonsMax) * kLargeurMax;

// A sample minus the origin is worked out in 32 bits: every sample the
// receiver can store (0 to the family's mask) must give a value that fits.
bool OrigineUtilisable(qint64 origine, quint32 masque)
{
    // The lower bound guards the largest sample: with a mask of 65535, an origin under 65535 -
    // 2147483647 = -2147418112 would push the difference past 32 bits. The upper bound keeps the
    // origin itself within 32 bits.
    return origine >= qint64(masque) - std::numeric_limits<qint32>::max() &&
           origine <= std::numeric_limits<qint32>::max();
}

// toLongLong takes a sign or leading spaces, so "+12" must be turned away here first.
bool QueDesChiffres(const QByteArray& t)
{
    for (char c : t)
        if (c < '0' || c > '9') return false;
    return !t.isEmpty();
}

} // namespace

TVecteurOsc NouveauVecteurOsc()
{
    // An array of integers lives in calloc's zeroed storage as it is.
    void* zeros = std::calloc(1, sizeof(vecteurOsc));
    if (!zeros) throw std::bad_alloc();
    return TVecteurOsc(static_cast<vecteurOsc*>(zeros));
}

void TRecepteurBloc::NouvelleAcquisition(qint32 dureeLectureVoie)
{
    etat_.AcqFaite = false;
    etat_.DureeLectureVoie = dureeLectureVoie;
}

void TRecepteurBloc::Prepare(int voie, vecteurOsc& destination, qint32& nbreData,
                             const TFamille& famille)
{
    etat_.VoieCourante = voie;
    destination_ = &destination;
    nbreData_ = &nbreData;
    famille_ = &famille;
    masque_ = famille.masqueEchantillon;
    etat_.Attente = atDiese;
    etat_.EnTeteKV.clear();
    ChaineNbreData.clear();
    etat_.NbreCourant = 0;
    etat_.AcqFaite = false;
    etat_.FinRecue = false;
    finsVues_ = 0;
    etat_.ErreurEnTete.clear();
    etat_.BlocVide = false;
    etat_.OctetsRecus = 0;
    etat_.OctetsAnnonces = -1;
    apresLongueur_ = 0;
}

qint64 TRecepteurBloc::OctetsDonnees() const
{
    // apresLongueur_ goes on counting through the line end: with 100 bytes announced and 102
    // received, 100 are data.
    return etat_.OctetsAnnonces < 0 ? 0 : std::min(apresLongueur_, etat_.OctetsAnnonces);
}

qint64 TRecepteurBloc::OctetsDus() const
{
    if (etat_.OctetsAnnonces < 0) return 0;
    // With 100 bytes announced, a two-byte line end and 40 received, 62 are due; surplus bytes
    // give 0, not a negative count.
    return std::max<qint64>(0, etat_.OctetsAnnonces + famille_->finsDeLigne - apresLongueur_);
}

void TRecepteurBloc::VoieSerieTriggerAvail(TApdComPort& cp, quint16 count)
{
    for (quint16 i = 0; i < count && cp.CharReady(); ++i) Recoit(cp.GetChar());
}

void TRecepteurBloc::Recoit(char b)
{
    ++etat_.OctetsRecus;
    // Tested before the switch, so the last length digit, which sets OctetsAnnonces further down,
    // is not counted as data.
    if (etat_.OctetsAnnonces >= 0) ++apresLongueur_;
    switch (etat_.Attente) {
    case atDiese:
        if (b == '#')
            etat_.Attente = atNbreChiffre;
        else
            etat_.EnTeteKV.append(b);
        break;
    case atNbreChiffre:
        // Over a serial line nothing tells where an indefinite block ends.
        if (b == '0')
            return Refuse(QStringLiteral("Bloc de longueur indéfinie (« #0 »), que le programme "
                                         "ne sait pas lire"));
        if (b < '1' || b > '9')
            return Refuse(QStringLiteral("Longueur de bloc illisible après « # »"));
        NbreChiffre = b - '0';
        ChaineNbreData.clear();
        etat_.Attente = atNbreData;
        break;
    case atNbreData:
        ChaineNbreData.append(b);
        if (ChaineNbreData.size() == NbreChiffre) LongueurComplete();
        break;
    case atData:
        if (etat_.nbreOctet == 1) {
            Stocke(static_cast<quint8>(b));
        } else {
            // The most significant byte comes first, so filling goes downwards: with two bytes a
            // sample, 0x12 then 0x34 land in octets[1] and octets[0] and give 0x1234 before the
            // mask.
            valeurEnCours.octets[--indiceOctet] = static_cast<quint8>(b);
            if (indiceOctet == 0) {
                indiceOctet = etat_.nbreOctet;
                Stocke(qint32(valeurEnCours.motLong() & masque_));
                valeurEnCours = {};
            }
        }
        break;
    case atStatus:
        // Line-end bytes count only after a complete block, so FinRecue stays false for a refused
        // or empty one.
        if (etat_.AcqFaite && FinDeLigne(*famille_, b, finsVues_)) etat_.FinRecue = true;
        break;
    }
}

void TRecepteurBloc::LongueurComplete()
{
    if (!QueDesChiffres(ChaineNbreData))
        return Refuse(QStringLiteral("Longueur de bloc illisible : ") +
                      QString::fromLatin1(ChaineNbreData));
    const qint64 n = ChaineNbreData.toLongLong();
    if (n > kOctetsMax)
        return Refuse(QStringLiteral("Bloc de %1 octets, plus que les %2 qu'une voie peut recevoir")
                          .arg(n)
                          .arg(kOctetsMax));
    etat_.OctetsAnnonces = n;
    // Ahead of the header checks, so an empty block without a scale is reported as empty, not as
    // an error.
    if (n == 0) {
        etat_.BlocVide = true;
        etat_.Attente = atStatus;
        return;
    }
    if (!(ExtraitReelEnTete(etat_.EnTeteKV, "SCAL", 1) > 0) ||
        !(ExtraitReelEnTete(etat_.EnTeteKV, "SCAL", 2) > 0))
        return Refuse(QStringLiteral("Calibre absent ou nul dans l'en-tête"));
    if (!OrigineUtilisable(OrigineEnTete(etat_.EnTeteKV, *famille_), famille_->masqueEchantillon))
        return Refuse(QStringLiteral("Origine hors limites dans l'en-tête"));
    // At one byte a sample the length may announce up to 240000 samples; the cap at
    // kEchantillonsMax below keeps Stocke inside the array.
    qint64 nbre = n;
    etat_.nbreOctet = 1;
    if (famille_->largeurEnTete) {
        const int taille = ExtraitEntierEnTete(etat_.EnTeteKV, "SIZE", 1);
        if (taille <= 0) return Refuse(QStringLiteral("Nombre de points absent de l'en-tête"));
        if (n / taille < 1 || n / taille > kLargeurMax)
            return Refuse(
                QStringLiteral("Taille des points incompatible avec la longueur du bloc"));
        // 5000 bytes for a SIZE of 2500 give two bytes a sample.
        etat_.nbreOctet = int(n / taille);
        nbre = n / etat_.nbreOctet;
    }
    etat_.Attente = atData;
    etat_.DureeLectureVoie = DureePourOctets(n);
    *nbreData_ = qint32(std::min<qint64>(nbre, kEchantillonsMax));
    etat_.NbreCourant = 0;
    indiceOctet = etat_.nbreOctet;
    valeurEnCours = {};
    emit LongueurConnue(*nbreData_);
}

void TRecepteurBloc::Refuse(const QString& pourquoi)
{
    etat_.ErreurEnTete = pourquoi;
    etat_.Attente = atStatus;
}

void TRecepteurBloc::Stocke(qint32 echantillon)
{
    (*destination_)[etat_.NbreCourant] = echantillon;
    ++etat_.NbreCourant;
    if (etat_.NbreCourant >= *nbreData_) {
        etat_.AcqFaite = true;
        etat_.Attente = atStatus;
    }
}
