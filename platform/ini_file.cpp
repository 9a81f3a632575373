#include "platform/ini_file.h"

#include <QByteArrayView>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/atomic_file.h"
#include "platform/system_error.h"
#include "util/cp1252.h"

namespace
{

constexpr QByteArrayView kBom = "\xEF\xBB\xBF";

// Ours are UTF-8; files made on Windows are 8-bit. The decision is taken
// line by line, and a byte order mark is no part of the text. Nor is a NUL
// byte, which the profile functions' strings cannot hold: "[Voie2\0]" is
// the section Voie2, not one nobody can name.
QString DecodeLine(QByteArrayView bytes, bool first)
{
    if (first && bytes.startsWith(kBom)) bytes = bytes.sliced(kBom.size());
    QString text = bytes.isValidUtf8() ? QString::fromUtf8(bytes) : FromCp1252(bytes);
    if (bytes.contains('\0')) text.remove(QChar(u'\0'));
    return text;
}

// The line without its end: LF or CR LF.
QByteArrayView WithoutLineEnd(QByteArrayView line)
{
    if (line.endsWith('\n')) line.chop(1);
    if (line.endsWith('\r')) line.chop(1);
    return line;
}

// What the profile functions make of the text after '=': blanks around it
// removed, then one pair of enclosing quotes.
QString ProfileValue(const QString& raw)
{
    QString v = raw.trimmed();
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.sliced(1, v.size() - 2);
    return v;
}

// The text to put after '=' so that ProfileValue gives value back.
QString ProfileText(const QString& value)
{
    return ProfileValue(value) == value ? value : u'"' + value + u'"';
}

// A line break inside a name or a value would start a line of its own and
// smuggle in keys or sections that nobody wrote; a NUL would not read back.
QString OneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    text.remove(QChar(u'\0'));
    return text;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The whole file; 0, or the errno of what stopped the reading. A missing
// file reads as an empty one.
int ReadWhole(const QString& path, QByteArray* bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? 0 : errno;
    struct stat st {
    };
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) bytes->reserve(qsizetype(st.st_size));
    int why = 0;
    char chunk[65536];
    for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = errno; // a folder of that name says so here
            break;
        }
        bytes->append(chunk, n);
    }
    ::close(fd);
    return why;
}

} // namespace

TIniFile::TLigne TIniFile::Ligne(const QString& texte)
{
    TLigne l;
    const QString t = texte.trimmed();
    if (t.startsWith(u'[')) {
        l.genre = TGenre::Section;
        l.section = t.mid(1, t.indexOf(u']') - 1).trimmed();
    } else if (const qsizetype eq = texte.indexOf(u'='); eq > 0) {
        // A key line has a '=' after a non-blank key.
        if (!QStringView(texte).left(eq).trimmed().isEmpty()) l.genre = TGenre::Cle;
    }
    return l;
}

// A read line is kept as its bytes in the file and decoded when it is
// looked at: a big file costs one copy of itself, not one string per line.
TIniFile::TIniFile(QString path, TIniEncoding writeEncoding)
    : path_(std::move(path)), encoding_(writeEncoding)
{
    if (const int why = ReadWhole(path_, &lu_))
        throw EIniFileException(QStringLiteral("Lecture impossible du fichier %1 : %2")
                                    .arg(path_, SystemMessage(why))
                                    .toStdString());
    contenu_.lignes.reserve(std::size_t(lu_.count('\n')) + 1);
    for (qsizetype debut = 0; debut < lu_.size();) {
        const qsizetype lf = lu_.indexOf('\n', debut);
        const qsizetype fin = lf < 0 ? lu_.size() : lf + 1;
        TLigne l = Ligne(
            DecodeLine(WithoutLineEnd(QByteArrayView(lu_).sliced(debut, fin - debut)), debut == 0));
        l.debut = debut;
        l.taille = fin - debut;
        if (l.genre == TGenre::Section)
            contenu_.sections.push_back(qsizetype(contenu_.lignes.size()));
        contenu_.lignes.push_back(std::move(l));
        debut = fin;
    }
}

QString TIniFile::Texte(const TLigne& l) const
{
    if (l.debut < 0) return l.texte;
    return DecodeLine(WithoutLineEnd(QByteArrayView(lu_).sliced(l.debut, l.taille)), l.debut == 0);
}

QString TIniFile::Cle(const TLigne& l) const
{
    const QString texte = Texte(l);
    return texte.left(texte.indexOf(u'=')).trimmed();
}

TIniFile::TRange TIniFile::FindSection(const QString& section) const
{
    const QString name = section.trimmed();
    const std::vector<qsizetype>& sections = contenu_.sections;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (!SameName(contenu_.lignes[sections[i]].section, name)) continue;
        const qsizetype end =
            i + 1 < sections.size() ? sections[i + 1] : qsizetype(contenu_.lignes.size());
        return {sections[i], end};
    }
    return {};
}

qsizetype TIniFile::FindKey(const TRange& range, const QString& key) const
{
    const QString name = key.trimmed();
    for (qsizetype i = range.header + 1; range.header >= 0 && i < range.end; ++i) {
        const TLigne& l = contenu_.lignes[i];
        if (l.genre == TGenre::Cle && SameName(Cle(l), name)) return i;
    }
    return -1;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const qsizetype line = FindKey(FindSection(section), key);
    if (line < 0) return def;
    const QString texte = Texte(contenu_.lignes[line]);
    return ProfileValue(texte.mid(texte.indexOf(u'=') + 1));
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    bool ok = false;
    const int value = ReadString(section, key, QString()).toInt(&ok, 10);
    return ok ? value : def;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    const TRange range = FindSection(section);
    QStringList keys;
    for (qsizetype i = range.header + 1; range.header >= 0 && i < range.end; ++i) {
        const TLigne& l = contenu_.lignes[i];
        if (l.genre == TGenre::Cle) keys << Cle(l);
    }
    return keys;
}

bool TIniFile::SectionExists(const QString& section) const
{
    return FindSection(section).header >= 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    if (enLot_) {
        Place(section, key, value);
        return;
    }
    TIniBatch lot(*this);
    Place(section, key, value);
    lot.Commit();
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::Insere(qsizetype at, TLigne ligne)
{
    std::vector<qsizetype>& sections = contenu_.sections;
    for (qsizetype& s : sections)
        if (s >= at) ++s;
    if (ligne.genre == TGenre::Section)
        sections.insert(std::lower_bound(sections.begin(), sections.end(), at), at);
    contenu_.lignes.insert(contenu_.lignes.begin() + at, std::move(ligne));
}

void TIniFile::Place(const QString& section, const QString& key, const QString& value)
{
    const QString cleanSection = OneLine(section).trimmed();
    const QString cleanKey = OneLine(key).trimmed();
    const QString cleanValue = OneLine(value);
    const QString text = ProfileText(cleanValue);
    const auto ecrite = [](const QString& texte) {
        TLigne l = Ligne(texte);
        l.texte = texte;
        return l;
    };
    const TRange range = FindSection(cleanSection);
    const qsizetype line = FindKey(range, cleanKey);
    if (line >= 0) {
        TLigne& l = contenu_.lignes[line];
        const QString texte = Texte(l);
        const qsizetype eq = texte.indexOf(u'=');
        if (ProfileValue(texte.mid(eq + 1)) == cleanValue) return;
        // The key keeps its spelling; only what follows '=' changes.
        l = ecrite(texte.left(eq + 1) + text);
    } else if (range.header >= 0) {
        // After the section's last non-blank line, before the blank lines
        // that part it from the next one.
        qsizetype at = range.header + 1;
        for (qsizetype i = at; i < range.end; ++i) {
            if (!Texte(contenu_.lignes[i]).trimmed().isEmpty()) at = i + 1;
        }
        Insere(at, ecrite(cleanKey + u'=' + text));
    } else {
        const qsizetype fin = qsizetype(contenu_.lignes.size());
        Insere(fin, ecrite(u'[' + cleanSection + u']'));
        Insere(fin + 1, ecrite(cleanKey + u'=' + text));
    }
}

void TIniFile::Save() const
{
    QByteArray bytes;
    bytes.reserve(lu_.size() + 4096);
    const std::vector<TLigne>& lignes = contenu_.lignes;
    for (std::size_t i = 0; i < lignes.size(); ++i) {
        const TLigne& l = lignes[i];
        if (l.debut < 0) {
            bytes += encoding_ == TIniEncoding::Utf8 ? l.texte.toUtf8() : ToCp1252(l.texte);
            bytes += "\r\n";
            continue;
        }
        const QByteArrayView octets = QByteArrayView(lu_).sliced(l.debut, l.taille);
        bytes += octets;
        // A last line read without its end gets one when lines follow it.
        if (!octets.endsWith('\n') && i + 1 < lignes.size()) bytes += "\r\n";
    }
    QString why;
    if (WriteFileAtomically(path_, bytes, &why)) return;
    throw EIniFileException(
        QStringLiteral("Écriture impossible du fichier %1 : %2").arg(path_, why).toStdString());
}

TIniBatch::TIniBatch(TIniFile& ini) : ini_(ini), disque_(ini.contenu_)
{
    ini_.enLot_ = true;
}

TIniBatch::~TIniBatch()
{
    ini_.enLot_ = false;
    if (!ecrit_) ini_.contenu_ = std::move(disque_);
}

void TIniBatch::Commit()
{
    ini_.Save();
    ecrit_ = true;
    ini_.enLot_ = false; // later writes reach the disk one by one
}
