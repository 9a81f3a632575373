/*
 * Builds a file dialog from the caller's choices, runs it and returns the first file selected.
 * While it is open, each filter the user picks resets the default suffix.
 */
#include "platform/ui/file_dialog.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace
{

// The extension a bare name takes under a filter: "Tableur ASCII (*.txt)"
// gives "txt"; the default when the filter names none.
QString ExtensionDuFiltre(const QString& filtre, const QString& defaut)
{
    // "(*.txt *.csv)" gives "txt"; "(*.*)" does not match, so the default is kept.
    static const QRegularExpression motif(QStringLiteral(R"(\(\*\.(\w+))"));
    const QRegularExpressionMatch m = motif.match(filtre);
    if (!m.hasMatch()) return defaut;
    const QString extension = m.captured(1);
    return extension.compare(defaut, Qt::CaseInsensitive) == 0 ? defaut : extension;
}

} // namespace

QString ExecuteDialogueFichier(QWidget* parent, const TChoixFichier& choix, QString* filtreChoisi)
{
    QFileDialog dialogue(parent, choix.titre);
    dialogue.setAcceptMode(choix.enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogue.setFileMode(choix.enregistrer ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogue.setNameFilters(choix.filtres);
    // Needed for the first filter, as filterSelected comes only when the user picks one.
    dialogue.setDefaultSuffix(choix.extension);
    QObject::connect(&dialogue, &QFileDialog::filterSelected, &dialogue,
                     [&](const QString& filtre) {
                         // The captured references stay valid because the dialog, and with it the
                         // connection, ends inside this function.
                         dialogue.setDefaultSuffix(ExtensionDuFiltre(filtre, choix.extension));
                     });
    // On cancel, *filtreChoisi is left as it was.
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) return {};
    if (filtreChoisi) *filtreChoisi = dialogue.selectedNameFilter();
    return dialogue.selectedFiles().constFirst();
}
