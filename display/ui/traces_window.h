#pragma once

#include <QString>
#include <QWidget>
#include <functional>

#include "display/traces.h"
#include "platform/ui/file_dialog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;
class TVueTraces;

// The traces window ("Traces"): the traces of the last acquisition, or of
// a file opened with "Ouvrir…", with their scales, zoom and cursors, and
// their figure for a report. Resizable; the main window gives it each new
// acquisition (Suit), and `kovalt FILE` opens a file in it. An opened file
// is the window's own: the instrument, the acquisition and the main
// window's exports never see it.
class TTracesForm : public QWidget
{
    Q_OBJECT
public:
    explicit TTracesForm(QWidget* parent = nullptr);

    // Shows these traces (a new acquisition), whole.
    void Suit(const TTraces& traces);
    // Opens a saved file; one that does not read is said, and the window
    // keeps what it showed. False then.
    bool Ouvre(const QString& nomFichier);
    void OuvrirClick();

    // Tests replace them.
    std::function<void(const QString&)> MontreMessage;
    std::function<QString(const TChoixFichier&)> ChoisitFichier;

    TVueTraces* Vue;
    QToolButton* OuvrirBtn;
    QToolButton* ToutBtn;
    QToolButton* CopierBtn;
    QToolButton* ImageBtn;
    QToolButton* ImprimerBtn;
    QComboBox* VoieCB;
    QCheckBox* PointsCB;
    QCheckBox* CurseursCB;
    QLabel* Lectures;

private:
    void CreeControles();
    void Montre(const TTraces& traces);
    void MetAJour();
};
