/*
 * Turns an acquisition into bytes: the two file forms are encoded in CP1252 without compacting
 * graphe here, while the CSV compacts it first and is encoded in UTF-8.
 */
#include "acq/output_form.h"

#include "acq/csv_table.h"
#include "export/osc_file.h"
#include "export/osc_steps.h"
#include "util/cp1252.h"

QByteArray OctetsAcquisition(TgrapheOsc& graphe, const QByteArray& nomOscillo, TFormeSortie forme,
                             QChar separateur)
{
    switch (forme) {
    case fsAnalyse:
        return ToCp1252(
            TexteFichier(TableFichierOscillo(graphe, nomOscillo), ffAnalyse, separateur));
    case fsTableau:
        return ToCp1252(
            TexteFichier(TableFichierOscillo(graphe, nomOscillo), ffTableau, separateur));
    case fsCsv:
        break;
    }
    // The reference channel the clipboard takes.
    CompacteDonnees(graphe, graphe.Exportee(1) ? 1 : 2);
    // Built only now, since the table must be made from the compacted samples.
    return TexteCsv(TableFichierOscillo(graphe, nomOscillo)).toUtf8();
}
