#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QPageLayout;
class QPainter;

// A figure for a lab report: what one graph draws, on any surface. The
// graph gives its size on screen and the routine that draws it, background
// included, in a rectangle of the painter's coordinates; the same routine
// then serves the screen, the images, the vector files and the printer.
// The traces window, the main window's trace view and kovalt-acq make
// theirs with FigureTraces; any other graph makes one the same way.
struct TFigure {
    QString nom;  // what it shows, for a file's title: "Traces"
    QSize taille; // logical pixels, as on screen
    std::function<void(QPainter&, const QRectF&)> dessine;
};

enum TFormeImage { fiPng, fiSvg, fiPdf };

// The form a file name asks for by its extension (".png", ".svg", ".pdf"
// in any case); nothing for any other.
std::optional<TFormeImage> FormeImage(const QString& nomFichier);
QString ExtensionImage(TFormeImage forme); // "png", "svg", "pdf"

// The figure as an image at twice the screen's resolution (a device pixel
// ratio of 2): taille x 2 pixels.
QImage ImageFigure(const TFigure& figure);
// The files' contents: a PNG of that image; an SVG of taille, lines and
// text as such; a PDF of one A4 landscape page, the figure fitted in it.
QByteArray OctetsFigure(const TFigure& figure, TFormeImage forme);

// The page of a PDF and of a print: A4 landscape, margins of 10 mm.
QPageLayout MiseEnPageFigure();

// Draws the figure on a page (a printer's or a PDF's): scaled to the
// largest size that fits page, centred, its aspect kept.
void PeintPage(QPainter& p, const QRectF& page, const TFigure& figure);

// Writes the figure in the form given as nomFichier, all at once, through
// the program's save (a failure leaves an older file whole). False with the
// user's message in *erreur.
bool EcritFigure(const QString& nomFichier, TFormeImage forme, const TFigure& figure,
                 QString* erreur);
