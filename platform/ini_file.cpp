#include "platform/ini_file.h"

#include <QByteArrayView>
#include <QFile>

#include "platform/atomic_file.h"
#include "util/cp1252.h"

namespace
{

constexpr QByteArrayView kBom = "\xEF\xBB\xBF";

// Ours are UTF-8; files made on Windows are 8-bit. The decision is taken
// line by line, and a byte order mark is no part of the text.
QString DecodeLine(QByteArrayView bytes, bool first)
{
    if (first && bytes.startsWith(kBom)) bytes = bytes.sliced(kBom.size());
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : FromCp1252(bytes);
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
// smuggle in keys or sections that nobody wrote.
QString OneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

TIniFile::TLigne TIniFile::Ligne(QString texte, QByteArray octets)
{
    TLigne l;
    l.texte = std::move(texte);
    l.octets = std::move(octets);
    const QString t = l.texte.trimmed();
    if (t.startsWith(u'[')) {
        l.genre = TGenre::Section;
        l.nom = t.mid(1, t.indexOf(u']') - 1).trimmed();
        return l;
    }
    // A key line has a '=' after a non-blank key.
    const qsizetype eq = l.texte.indexOf(u'=');
    if (eq < 0) return l;
    l.nom = l.texte.left(eq).trimmed();
    if (!l.nom.isEmpty()) l.genre = TGenre::Cle;
    return l;
}

TIniFile::TIniFile(QString path, TIniEncoding writeEncoding)
    : path_(std::move(path)), encoding_(writeEncoding)
{
    QFile file(path_);
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly))
        throw EIniFileException(
            QStringLiteral("Lecture impossible du fichier %1").arg(path_).toStdString());
    const QByteArray bytes = file.readAll();
    for (qsizetype debut = 0; debut < bytes.size();) {
        const qsizetype lf = bytes.indexOf('\n', debut);
        const qsizetype fin = lf < 0 ? bytes.size() : lf + 1;
        const QByteArrayView octets = QByteArrayView(bytes).sliced(debut, fin - debut);
        lines_.push_back(
            Ligne(DecodeLine(WithoutLineEnd(octets), debut == 0), octets.toByteArray()));
        debut = fin;
    }
}

TIniFile::TRange TIniFile::FindSection(const QString& section) const
{
    const QString name = section.trimmed();
    TRange range;
    for (qsizetype i = 0; i < qsizetype(lines_.size()); ++i) {
        if (lines_[i].genre != TGenre::Section) continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (SameName(lines_[i].nom, name)) range.header = i;
    }
    range.end = qsizetype(lines_.size());
    return range;
}

qsizetype TIniFile::FindKey(const TRange& range, const QString& key) const
{
    const QString name = key.trimmed();
    for (qsizetype i = range.header + 1; range.header >= 0 && i < range.end; ++i) {
        if (lines_[i].genre == TGenre::Cle && SameName(lines_[i].nom, name)) return i;
    }
    return -1;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const qsizetype line = FindKey(FindSection(section), key);
    if (line < 0) return def;
    const QString& texte = lines_[line].texte;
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
        if (lines_[i].genre == TGenre::Cle) keys << lines_[i].nom;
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

void TIniFile::Place(const QString& section, const QString& key, const QString& value)
{
    const QString cleanKey = OneLine(key).trimmed();
    const QString cleanValue = OneLine(value);
    const QString text = ProfileText(cleanValue);
    const TRange range = FindSection(section);
    const qsizetype line = FindKey(range, cleanKey);
    if (line >= 0) {
        TLigne& l = lines_[line];
        if (ProfileValue(l.texte.mid(l.texte.indexOf(u'=') + 1)) == cleanValue) return;
        // The key keeps its spelling; only what follows '=' changes.
        l = Ligne(l.texte.left(l.texte.indexOf(u'=') + 1) + text);
    } else if (range.header >= 0) {
        // After the section's last non-blank line, before the blank lines
        // that part it from the next one.
        qsizetype at = range.header + 1;
        for (qsizetype i = at; i < range.end; ++i) {
            if (!lines_[i].texte.trimmed().isEmpty()) at = i + 1;
        }
        lines_.insert(lines_.begin() + at, Ligne(cleanKey + u'=' + text));
    } else {
        lines_.push_back(Ligne(u'[' + OneLine(section).trimmed() + u']'));
        lines_.push_back(Ligne(cleanKey + u'=' + text));
    }
}

void TIniFile::Save() const
{
    QByteArray bytes;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const TLigne& l = lines_[i];
        if (l.octets.isEmpty()) {
            bytes += encoding_ == TIniEncoding::Utf8 ? l.texte.toUtf8() : ToCp1252(l.texte);
            bytes += "\r\n";
            continue;
        }
        bytes += l.octets;
        // A last line read without its end gets one when lines follow it.
        if (!l.octets.endsWith('\n') && i + 1 < lines_.size()) bytes += "\r\n";
    }
    QString why;
    if (WriteFileAtomically(path_, bytes, &why)) return;
    throw EIniFileException(
        QStringLiteral("Écriture impossible du fichier %1 : %2").arg(path_, why).toStdString());
}

TIniBatch::TIniBatch(TIniFile& ini) : ini_(ini), disque_(ini.lines_)
{
    ini_.enLot_ = true;
}

TIniBatch::~TIniBatch()
{
    ini_.enLot_ = false;
    if (!ecrit_) ini_.lines_ = std::move(disque_);
}

void TIniBatch::Commit()
{
    ini_.Save();
    ecrit_ = true;
    ini_.enLot_ = false; // later writes reach the disk one by one
}
