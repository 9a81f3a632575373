#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "bode/response_channels.h"
#include "export/table_reader.h"

class Tgraphe;

// A file the Bode diagram is for: a table the "Multimètre" saved (an
// analysis file, or its tab-separated table), or the CSV of a sweep, whose
// first column is the generator's frequency, f_gen.
bool TableBode(const TTableLue& table);

// The name of a sweep CSV's first column.
inline const QString kFrequenceGenerateur = QStringLiteral("f_gen");

// One channel of readings that may give Ve, Vs or the phase: its name and
// unit (empty where the source has no units), and its index in the source
// (a graph channel 1 to 4, a table column).
struct TVoieBode {
    QString nom;
    QString unite;
    int indice;
};

// Where a Bode diagram's readings come from: the points the "Multimètre"
// records, read afresh at each call (the graph must outlive the source), or
// a table read from a file, which the source keeps. One rule for the
// window and for kovalt-acq:
//
// - The frequency is the graph's channel 0, or the table's first column;
//   in a sweep CSV the measured frequency (the column named f, as the
//   shipped set-up names it), the generator's where a row has none or the
//   file no f.
// - Ve and Vs are the graph's voltage channels on inputs 1 and 2; in a
//   table the columns named Ve and Vs, as the shipped set-up names them,
//   else, in a file that gives units, the first two columns in volts.
// - The phase is the graph's first phase channel; in a table the first
//   column in degrees where the file gives units, else the column named φ
//   or … (the shipped set-up's name), if any.
class TSourceBode
{
public:
    explicit TSourceBode(const Tgraphe& graphe);
    // Nothing, with the reason in French in *erreur, for a table that cannot
    // give a response: fewer than two columns, or a first column in a unit
    // other than hertz. nomFichier names it in the message.
    static std::optional<TSourceBode> DeLaTable(TTableLue table, const QString& nomFichier,
                                                QString* erreur);

    bool Fichier() const { return !graphe_; }
    // The channels that may be chosen, in the source's order.
    std::vector<TVoieBode> Voies() const;
    TChoixVoies ChoixParDefaut() const;
    // The channel of that name among Voies(), -1 when there is none.
    int VoieNommee(const QString& nom) const;
    // The response of the points; a choice without Ve or Vs leaves every
    // point out.
    TReponseFrequence Reponse(const TChoixVoies& choix) const;

private:
    TSourceBode() = default;
    int Colonne(QStringView nom) const;
    int ColonneEn(QStringView unite, int apres) const;
    std::vector<double> Frequences() const;

    const Tgraphe* graphe_ = nullptr;
    TTableLue table_;
    int frequence_ = 0;   // the measured frequency's column
    int generateur_ = -1; // a sweep's f_gen
};
