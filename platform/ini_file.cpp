#include "platform/ini_file.h"

#include <QByteArrayView>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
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

bool Blanc(char c)
{
    // What QString::trimmed takes away among the ASCII characters; a NUL
    // byte is no part of the text at all.
    return c == ' ' || (c >= '\t' && c <= '\r') || c == '\0';
}

// What a line is, from its bytes alone, when they decide it whatever their
// decoding: blank up to a first character that is ASCII and no '['. A key
// line then has a '=' after that character; a line starting with '=' or
// without one is neither key nor section. Nothing for any other line, whose
// text must be looked at (a section's name, a character beyond ASCII, which
// may be a blank of its own).
enum class TOctets { Autre, Cle, Indecis };

TOctets SorteDesOctets(QByteArrayView octets)
{
    const char* c = octets.data();
    const char* const fin = c + octets.size();
    while (c < fin && Blanc(*c)) ++c;
    if (c == fin) return TOctets::Autre;
    if (static_cast<unsigned char>(*c) >= 0x80 || *c == '[') return TOctets::Indecis;
    return std::memchr(c + 1, '=', size_t(fin - c - 1)) ? TOctets::Cle : TOctets::Autre;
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
    // Read straight into the array, one byte more than the file's size so
    // that its end is seen; it grows if the file does meanwhile.
    const bool regulier = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    bytes->resize(regulier ? qsizetype(st.st_size) + 1 : 65536);
    qsizetype lu = 0;
    int why = 0;
    for (;;) {
        if (lu == bytes->size()) bytes->resize(2 * lu);
        const ssize_t n = ::read(fd, bytes->data() + lu, size_t(bytes->size() - lu));
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = errno; // a folder of that name says so here
            break;
        }
        lu += n;
    }
    bytes->resize(lu);
    ::close(fd);
    return why;
}

} // namespace

TIniFile::TSorte TIniFile::Sorte(const QString& texte)
{
    TSorte l;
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
    contenu_.lignes.reserve(std::size_t(std::count(lu_.cbegin(), lu_.cend(), '\n')) + 1);
    for (qsizetype debut = 0; debut < lu_.size();) {
        const qsizetype lf = lu_.indexOf('\n', debut);
        const qsizetype fin = lf < 0 ? lu_.size() : lf + 1;
        const QByteArrayView octets =
            WithoutLineEnd(QByteArrayView(lu_).sliced(debut, fin - debut));
        // Most lines are told from their bytes; a big file is then read
        // without a string made for each of its lines.
        const TOctets octetsDisent = debut == 0 ? TOctets::Indecis : SorteDesOctets(octets);
        TSorte sorte;
        if (octetsDisent == TOctets::Indecis)
            sorte = Sorte(DecodeLine(octets, debut == 0));
        else
            sorte.genre = octetsDisent == TOctets::Cle ? TGenre::Cle : TGenre::Autre;
        if (sorte.genre == TGenre::Section)
            contenu_.sections.push_back({qsizetype(contenu_.lignes.size()), sorte.section});
        contenu_.lignes.push_back({debut, fin - debut, -1, sorte.genre});
        debut = fin;
    }
}

QString TIniFile::Texte(const TLigne& l) const
{
    if (l.debut < 0) return contenu_.ecrites[std::size_t(l.ecrite)];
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
    const std::vector<TSection>& sections = contenu_.sections;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (!SameName(sections[i].nom, name)) continue;
        const qsizetype end =
            i + 1 < sections.size() ? sections[i + 1].ligne : qsizetype(contenu_.lignes.size());
        return {sections[i].ligne, end};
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
    if (lot_) {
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

TIniFile::TLigne TIniFile::Ecrite(const QString& texte, TSorte* sorte)
{
    *sorte = Sorte(texte);
    contenu_.ecrites.push_back(texte);
    return {-1, 0, qint32(contenu_.ecrites.size() - 1), sorte->genre};
}

void TIniFile::Insere(qsizetype at, const QString& texte)
{
    TSorte sorte;
    const TLigne ligne = Ecrite(texte, &sorte);
    if (lot_) lot_->changements_.push_back({at, std::nullopt});
    std::vector<TSection>& sections = contenu_.sections;
    for (TSection& s : sections)
        if (s.ligne >= at) ++s.ligne;
    if (ligne.genre == TGenre::Section) {
        const auto place =
            std::lower_bound(sections.begin(), sections.end(), at,
                             [](const TSection& s, qsizetype l) { return s.ligne < l; });
        sections.insert(place, {at, sorte.section});
    }
    contenu_.lignes.insert(contenu_.lignes.begin() + at, ligne);
}

void TIniFile::Place(const QString& section, const QString& key, const QString& value)
{
    const QString cleanSection = OneLine(section).trimmed();
    const QString cleanKey = OneLine(key).trimmed();
    const QString cleanValue = OneLine(value);
    const QString text = ProfileText(cleanValue);
    const TRange range = FindSection(cleanSection);
    const qsizetype line = FindKey(range, cleanKey);
    if (line >= 0) {
        TLigne& l = contenu_.lignes[line];
        const QString texte = Texte(l);
        const qsizetype eq = texte.indexOf(u'=');
        if (ProfileValue(texte.mid(eq + 1)) == cleanValue) return;
        // The key keeps its spelling; only what follows '=' changes.
        if (lot_) lot_->changements_.push_back({line, l});
        TSorte sorte;
        l = Ecrite(texte.left(eq + 1) + text, &sorte);
    } else if (range.header >= 0) {
        // After the section's last non-blank line, before the blank lines
        // that part it from the next one.
        qsizetype at = range.header + 1;
        for (qsizetype i = at; i < range.end; ++i) {
            if (!Texte(contenu_.lignes[i]).trimmed().isEmpty()) at = i + 1;
        }
        Insere(at, cleanKey + u'=' + text);
    } else {
        const qsizetype fin = qsizetype(contenu_.lignes.size());
        Insere(fin, u'[' + cleanSection + u']');
        Insere(fin + 1, cleanKey + u'=' + text);
    }
}

void TIniFile::Save() const
{
    // The lines read one after the other go out as they were read, in one
    // piece; only the lines written are made anew.
    const std::vector<TLigne>& lignes = contenu_.lignes;
    std::vector<QByteArray> ecrites;
    std::vector<QByteArrayView> morceaux;
    qsizetype debut = 0, fin = 0;
    const auto verse = [&](bool suite) {
        if (fin == debut) return;
        const QByteArrayView octets = QByteArrayView(lu_).sliced(debut, fin - debut);
        morceaux.push_back(octets);
        // A last line read without its end gets one when lines follow it.
        if (!octets.endsWith('\n') && suite) morceaux.push_back("\r\n");
        debut = fin = 0;
    };
    ecrites.reserve(contenu_.ecrites.size());
    for (const TLigne& l : lignes) {
        if (l.debut >= 0 && l.debut == fin && fin > debut) {
            fin += l.taille;
            continue;
        }
        verse(true);
        if (l.debut >= 0) {
            debut = l.debut;
            fin = l.debut + l.taille;
            continue;
        }
        const QString& texte = contenu_.ecrites[std::size_t(l.ecrite)];
        ecrites.push_back((encoding_ == TIniEncoding::Utf8 ? texte.toUtf8() : ToCp1252(texte)) +
                          "\r\n");
        morceaux.push_back(ecrites.back());
    }
    verse(false);
    QString why;
    if (WriteFileAtomically(path_, morceaux, &why)) return;
    throw EIniFileException(
        QStringLiteral("Écriture impossible du fichier %1 : %2").arg(path_, why).toStdString());
}

TIniBatch::TIniBatch(TIniFile& ini)
    : ini_(ini), sections_(ini.contenu_.sections), ecrites_(ini.contenu_.ecrites)
{
    ini_.lot_ = this;
}

TIniBatch::~TIniBatch()
{
    if (ini_.lot_ == this) ini_.lot_ = nullptr;
    if (ecrit_) return;
    std::vector<TIniFile::TLigne>& lignes = ini_.contenu_.lignes;
    for (auto c = changements_.rbegin(); c != changements_.rend(); ++c) {
        if (c->avant)
            lignes[std::size_t(c->ligne)] = *c->avant;
        else
            lignes.erase(lignes.begin() + c->ligne);
    }
    ini_.contenu_.sections = std::move(sections_);
    ini_.contenu_.ecrites = std::move(ecrites_);
}

void TIniBatch::Commit()
{
    ini_.Save();
    ecrit_ = true;
    ini_.lot_ = nullptr; // later writes reach the disk one by one
}
