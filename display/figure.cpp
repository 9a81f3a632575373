/*
 * Renders a TFigure as an image, as the bytes of a file or onto a page. Each path calls the same
 * dessine routine with a rectangle of taille at the origin, so the layout stays the same and only
 * the surface or the painter's scale changes. OctetsFigure builds the whole content in memory, and
 * EcritFigure then hands it over for saving.
 */
#include "display/figure.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

#include "export/named_table.h"
#include "util/program_path.h"

namespace
{

constexpr qreal kRapportImage = 2;
constexpr qreal kMargeMm = 10;

QByteArray Png(const TFigure& f)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    ImageFigure(f).save(&tampon, "PNG");
    return octets;
}

QByteArray Svg(const TFigure& f)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    QSvgGenerator svg;
    svg.setOutputDevice(&tampon);
    svg.setSize(f.taille);
    svg.setViewBox(QRect(QPoint(0, 0), f.taille));
    svg.setTitle(f.nom);
    svg.setDescription(QStringLiteral("Kovalt acquisition"));
    QPainter p(&svg);
    f.dessine(p, QRectF(QPointF(0, 0), f.taille));
    // Ending the painter is what makes the generator write the document, so it must come before
    // octets is returned.
    p.end();
    return octets;
}

QByteArray Pdf(const TFigure& f)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&tampon);
    pdf.setTitle(f.nom);
    pdf.setCreator(QStringLiteral("Kovalt acquisition"));
    // The layout has to be set before the painter starts and before width and height are read:
    // they measure the area inside the margins, so the rectangle at the origin respects them.
    pdf.setPageLayout(MiseEnPageFigure());
    QPainter p(&pdf);
    PeintPage(p, QRectF(QPointF(0, 0), QSizeF(pdf.width(), pdf.height())), f);
    p.end();
    return octets;
}

} // namespace

QPageLayout MiseEnPageFigure()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                       QMarginsF(kMargeMm, kMargeMm, kMargeMm, kMargeMm), QPageLayout::Millimeter);
}

std::optional<TFormeImage> FormeImage(const QString& nomFichier)
{
    // Lowered first, so ".PNG" matches too.
    const QString ext = FileExtension(nomFichier).toLower();
    if (ext == u".png") return fiPng;
    if (ext == u".svg") return fiSvg;
    if (ext == u".pdf") return fiPdf;
    return std::nullopt;
}

QString ExtensionImage(TFormeImage forme)
{
    switch (forme) {
    case fiSvg:
        return QStringLiteral("svg");
    case fiPdf:
        return QStringLiteral("pdf");
    case fiPng:
        break;
    }
    return QStringLiteral("png");
}

QImage ImageFigure(const TFigure& f)
{
    QImage image(f.taille * kRapportImage, QImage::Format_RGB32);
    // Set before painting, so that dessine works in logical pixels: a taille of 600 x 400 fills
    // 1200 x 800 real ones.
    image.setDevicePixelRatio(kRapportImage);
    // A new QImage's pixels are uninitialised until filled.
    image.fill(Qt::white);
    QPainter p(&image);
    f.dessine(p, QRectF(QPointF(0, 0), f.taille));
    return image;
}

QByteArray OctetsFigure(const TFigure& f, TFormeImage forme)
{
    switch (forme) {
    case fiSvg:
        return Svg(f);
    case fiPdf:
        return Pdf(f);
    case fiPng:
        break;
    }
    return Png(f);
}

void PeintPage(QPainter& p, const QRectF& page, const TFigure& f)
{
    // The smaller ratio makes both sides fit; taille must have no zero side. An 800 x 400 figure
    // on a 1600 x 1200 page has ratios 2 and 3: it is drawn at 1600 x 800, 200 below the top.
    const qreal echelle =
        std::min(page.width() / f.taille.width(), page.height() / f.taille.height());
    const QSizeF taille = QSizeF(f.taille) * echelle;
    p.save();
    // Moved before scaling, so that the offsets count in page units.
    p.translate(page.left() + (page.width() - taille.width()) / 2,
                page.top() + (page.height() - taille.height()) / 2);
    p.scale(echelle, echelle);
    f.dessine(p, QRectF(QPointF(0, 0), f.taille));
    p.restore();
}

bool EcritFigure(const QString& nomFichier, TFormeImage forme, const TFigure& f, QString* erreur)
{
    return EcritFichier(nomFichier, OctetsFigure(f, forme), erreur);
}
