#include "platform/ini_file.h"

#include <QFile>
#include <QStringDecoder>

#include "platform/atomic_file.h"
#include "util/cp1252.h"

namespace
{

// Files made on Windows are 8-bit; ours are UTF-8. Valid UTF-8 is taken as
// such (the decoder drops a leading BOM), anything else as Windows-1252.
QString DecodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? FromCp1252(bytes) : text;
}

QStringList SplitLines(const QString& text)
{
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QString& line : lines) {
        if (line.endsWith(u'\r')) line.chop(1);
    }
    return lines;
}

bool IsSectionHeader(const QString& line, QString* name = nullptr)
{
    const QString t = line.trimmed();
    if (!t.startsWith(u'[')) return false;
    if (name) *name = t.mid(1, t.indexOf(u']') - 1).trimmed();
    return true;
}

// A key line has a '=' after a non-blank key; the value keeps its blanks.
bool IsKeyLine(const QString& line, QString* key)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0) return false;
    *key = line.left(eq).trimmed();
    return !key->isEmpty();
}

bool SameName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// A line break inside a name or a value would start a line of its own and
// smuggle in keys or sections that nobody wrote.
QString OneLine(QString text)
{
    text.replace(u'\r', u' ');
    text.replace(u'\n', u' ');
    return text;
}

} // namespace

TIniFile::TIniFile(QString path, TIniEncoding writeEncoding)
    : path_(std::move(path)), encoding_(writeEncoding)
{
    QFile file(path_);
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly))
        throw EIniFileException(
            QStringLiteral("Lecture impossible du fichier %1").arg(path_).toStdString());
    lines_ = SplitLines(DecodeText(file.readAll()));
}

TIniFile::TRange TIniFile::FindSection(const QString& section) const
{
    TRange range;
    QString name;
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        if (!IsSectionHeader(lines_[i], &name)) continue;
        if (range.header >= 0) {
            range.end = i;
            return range;
        }
        if (SameName(name, section)) range.header = i;
    }
    range.end = lines_.size();
    return range;
}

qsizetype TIniFile::FindKey(const TRange& range, const QString& key) const
{
    QString name;
    for (qsizetype i = range.header + 1; range.header >= 0 && i < range.end; ++i) {
        if (IsKeyLine(lines_[i], &name) && SameName(name, key)) return i;
    }
    return -1;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const
{
    const qsizetype line = FindKey(FindSection(section), key);
    if (line < 0) return def;
    return lines_[line].mid(lines_[line].indexOf(u'=') + 1);
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const
{
    bool ok = false;
    const int value = ReadString(section, key, QString()).trimmed().toInt(&ok, 10);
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
    QString name;
    for (qsizetype i = range.header + 1; range.header >= 0 && i < range.end; ++i) {
        if (IsKeyLine(lines_[i], &name)) keys << name;
    }
    return keys;
}

bool TIniFile::SectionExists(const QString& section) const
{
    return FindSection(section).header >= 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QString cleanKey = OneLine(key).trimmed();
    const QString cleanValue = OneLine(value);
    const TRange range = FindSection(section);
    QStringList lines = lines_;
    const qsizetype line = FindKey(range, cleanKey);
    if (line >= 0) {
        // The key keeps its spelling; only what follows '=' changes.
        lines[line] = lines[line].left(lines[line].indexOf(u'=') + 1) + cleanValue;
    } else if (range.header >= 0) {
        // After the section's last non-blank line, before the blank lines
        // that part it from the next one.
        qsizetype at = range.header + 1;
        for (qsizetype i = at; i < range.end; ++i) {
            if (!lines[i].trimmed().isEmpty()) at = i + 1;
        }
        lines.insert(at, cleanKey + u'=' + cleanValue);
    } else {
        lines << u'[' + OneLine(section).trimmed() + u']' << cleanKey + u'=' + cleanValue;
    }
    Save(lines);
    lines_ = std::move(lines);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::Save(const QStringList& lines) const
{
    QString text;
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    const QByteArray bytes = encoding_ == TIniEncoding::Utf8 ? text.toUtf8() : ToCp1252(text);
    QString why;
    if (WriteFileAtomically(path_, bytes, &why)) return;
    throw EIniFileException(
        QStringLiteral("Écriture impossible du fichier %1 : %2").arg(path_, why).toStdString());
}
