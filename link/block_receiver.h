#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <array>
#include <cstdlib>
#include <memory>

class TApdComPort;
struct TFamille;

// Receive state of a "#" block.
enum TetatAttente { atDiese, atNbreChiffre, atNbreData, atData, atStatus };

inline constexpr int kEchantillonsMax = 60000;
using vecteurOsc = std::array<qint32, kEchantillonsMax + 1>;

// A channel's samples, all 0 to begin with. They come from calloc, whose
// fresh pages read as zero without being written, so a record of a few
// thousand samples makes resident only the pages it uses, not 240 KB for
// each channel and its backup.
struct TLibereVecteur {
    void operator()(vecteurOsc* v) const { std::free(v); }
};
using TVecteurOsc = std::unique_ptr<vecteurOsc, TLibereVecteur>;
TVecteurOsc NouveauVecteurOsc();

// The sample being assembled; octets[0] is the least significant byte.
struct pseudoWord {
    std::array<quint8, 4> octets{};
    quint32 motLong() const
    {
        return quint32(octets[0]) | quint32(octets[1]) << 8 | quint32(octets[2]) << 16 |
               quint32(octets[3]) << 24;
    }
};

// What the receiver knows of the block under way. The receiver alone writes
// it; the acquisition reads it to follow the transfer and to say what went
// wrong.
struct TReception {
    TetatAttente Attente = atStatus;
    QByteArray EnTeteKV;         // what came before the "#"
    qint32 NbreCourant = 0;      // samples stored
    int VoieCourante = 1;        // channel whose array receives the samples
    int nbreOctet = 1;           // bytes per sample
    qint32 DureeLectureVoie = 5; // seconds allowed for the block
    bool AcqFaite = false;       // the last sample came
    // The line end after a complete block (the family's, CR or CR LF) came.
    bool FinRecue = false;
    QString ErreurEnTete;
    bool BlocVide = false;
    // What came since Prepare, for telling what went wrong: every byte, and
    // the data bytes the block announced (-1 until its length is read).
    qint64 OctetsRecus = 0;
    qint64 OctetsAnnonces = -1;
    // The block was given up before its last sample: refused or empty.
    bool Refuse() const { return BlocVide || !ErreurEnTete.isEmpty(); }
};

// Turns the bytes of one trace reply (header text, "#", one digit d, d length
// digits, the data bytes) into samples stored straight into the channel's
// array. It keeps its own state across calls, so the bytes may come split
// anywhere. It refuses, before storing any sample, a block it cannot read
// right: an indefinite length ("#0"), length digits that are not digits, a
// length over what the channel's
// array can take at four bytes a sample, an MTX header without a usable
// "SIZE" or with a sample width over four bytes, a header without a positive
// "SCAL" pair, an origin ("OFFS", "SIZE") that a sample cannot be taken from
// in 32 bits. Then ErreurEnTete says why and the state is atStatus. A block
// that announces no data ("#10", "#200") holds no trace either: BlocVide is
// set and the state is atStatus. The family decides the sample width, the
// bits of a sample and the origin.
//
// The acquisition owns it and drives it through its operations: a new
// acquisition, a channel prepared, bytes received, a block abandoned; the
// destination array and the sample count belong to the channel set.
class TRecepteurBloc : public QObject
{
    Q_OBJECT
public:
    TRecepteurBloc() = default;

    // An acquisition starts: no block complete yet, and the time limit of
    // its first block, until a block's length replaces it for the rest of
    // the acquisition.
    void NouvelleAcquisition(qint32 dureeLectureVoie);
    // Before channel voie's request: waits for "#", header emptied, no sample yet.
    void Prepare(int voie, vecteurOsc& destination, qint32& nbreData, const TFamille& famille);
    void Recoit(char b);
    // The data-available handler: takes at most count waiting bytes.
    void VoieSerieTriggerAvail(TApdComPort& cp, quint16 count);
    // No block is expected any more: what still comes is dropped.
    void Abandonne() { etat_.Attente = atStatus; }

    const TReception& Etat() const { return etat_; }
    qint64 OctetsDonnees() const; // of the data bytes announced, the ones received
    // What the block, its line end included, still owes once its length is
    // known, whatever became of it; 0 when the length is not known.
    qint64 OctetsDus() const;

signals:
    // The block length is known: the gauge's range is the sample count.
    void LongueurConnue(qint32 nbreData);

private:
    void LongueurComplete();
    void Refuse(const QString& pourquoi);
    void Stocke(qint32 echantillon);

    TReception etat_;
    int NbreChiffre = 0;
    QByteArray ChaineNbreData;
    int indiceOctet = 0;
    pseudoWord valeurEnCours;
    vecteurOsc* destination_ = nullptr;
    qint32* nbreData_ = nullptr;
    const TFamille* famille_ = nullptr;
    quint32 masque_ = 0;       // the family's, at hand for every sample
    int finsVues_ = 0;         // line-end bytes since the block completed
    qint64 apresLongueur_ = 0; // bytes since the length was read
};

// Seconds allowed for a block of n bytes: 200 bytes a second, with a margin
// of 150 bytes and one second.
inline qint32 DureePourOctets(qint64 n)
{
    return qint32((n + 150) / 200 + 1);
}
