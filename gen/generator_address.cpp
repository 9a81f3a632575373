/*
 * Translates between what the user types and a TAdresseGen, and lists the USB devices.
 * LitAdresseGen picks the way from the text's prefix and leaves network hosts to AdresseReseau;
 * TexteAdresseGen goes back, always writing the port.
 */
#include "gen/generator_address.h"

#include <QDir>
#include <QRegularExpression>

namespace
{

const QString kPrefixeReseau = QStringLiteral("tcp://");
const QString kPrefixeUsbtmc = QStringLiteral("/dev/usbtmc");

// Takes what follows the prefix. "[::1]:5025" gives host "::1" and port "5025"; without brackets
// the first colon ends the host, so "fe80::1" leaves ":1" as port and is refused.
std::optional<TAdresseGen> AdresseReseau(QStringView reste)
{
    TAdresseGen a;
    a.voie = vgReseau;
    QStringView port;
    if (reste.startsWith(u'[')) {
        const qsizetype fin = reste.indexOf(u']');
        if (fin < 0) return std::nullopt;
        a.hote = reste.sliced(1, fin - 1).toString();
        reste = reste.sliced(fin + 1);
        if (!reste.isEmpty() && !reste.startsWith(u':')) return std::nullopt;
        if (!reste.isEmpty()) port = reste.sliced(1);
    } else {
        const qsizetype deuxPoints = reste.indexOf(u':');
        a.hote = reste.first(deuxPoints < 0 ? reste.size() : deuxPoints).toString();
        if (deuxPoints >= 0) port = reste.sliced(deuxPoints + 1);
    }
    if (a.hote.isEmpty()) return std::nullopt;
    // Null means no colon was typed, and the default port stays. "host:" gives an empty but
    // non-null view, which fails as a number below.
    if (port.isNull()) return a;
    bool ok = false;
    const uint n = port.toUInt(&ok);
    if (!ok || n < 1 || n > 65535) return std::nullopt;
    a.port = static_cast<quint16>(n);
    return a;
}

} // namespace

std::optional<TAdresseGen> LitAdresseGen(const QString& texte)
{
    const QString t = texte.trimmed();
    if (t.startsWith(kPrefixeReseau, Qt::CaseInsensitive))
        return AdresseReseau(QStringView(t).sliced(kPrefixeReseau.size()));
    static const QRegularExpression com(QStringLiteral("^COM[1-9][0-9]*$"),
                                        QRegularExpression::CaseInsensitiveOption);
    // "com3" is stored as "COM3", the upper-case form TLigneGen::Ouvre looks for.
    if (com.match(t).hasMatch()) return TAdresseGen{vgSerie, t.toUpper(), {}, kPortReseauGen};
    if (!t.startsWith(u'/')) return std::nullopt;
    return TAdresseGen{t.startsWith(kPrefixeUsbtmc) ? vgUsbtmc : vgSerie, t, {}, kPortReseauGen};
}

QString TexteAdresseGen(const TAdresseGen& a)
{
    if (a.voie != vgReseau) return a.chemin;
    const QString hote = a.hote.contains(u':') ? u'[' + a.hote + u']' : a.hote;
    return kPrefixeReseau + hote + u':' + QString::number(a.port);
}

QStringList PeripheriquesUsbtmc()
{
    QStringList chemins;
    const QDir dev(QStringLiteral("/dev"));
    // QDir lists device nodes only with the System filter.
    for (const QString& nom : dev.entryList({QStringLiteral("usbtmc*")}, QDir::System))
        chemins << dev.filePath(nom);
    return chemins;
}
