#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

// A write of an INI file failed; the file on disk is as it was before.
class EIniFileException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class TIniEncoding { Utf8, Cp1252 };

// An INI file read and written with the rules of the Windows profile
// functions: sections and keys match without regard to case or surrounding
// blanks, the first match wins, a value is everything after the first '='
// to the line end, untouched. The file is read once, when the object is made
// (UTF-8 when its bytes are valid UTF-8, else Windows-1252), and the object
// sees its own writes. Each write rewrites the whole file in writeEncoding,
// CRLF line ends, through a temporary file renamed over the old one, so a
// failed write (EIniFileException) leaves the old file whole. Lines the
// object does not understand are kept as they are.
class TIniFile
{
public:
    // Throws EIniFileException when the file exists but cannot be read, so a
    // later write cannot replace what was never seen.
    explicit TIniFile(QString path, TIniEncoding writeEncoding = TIniEncoding::Utf8);

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal integer text with an optional sign; anything else gives def.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // An integer other than 0 is true; a value that is not an integer gives def.
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    // The keys of the section in file order (empty when it is absent).
    QStringList ReadSection(const QString& section) const;
    // The section's header is in the file, with or without keys.
    bool SectionExists(const QString& section) const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value); // "1" or "0"

    QString FileName() const { return path_; }

private:
    struct TRange {
        qsizetype header = -1; // line of "[section]", -1 when absent
        qsizetype end = 0;     // first line after the section
    };
    TRange FindSection(const QString& section) const;
    qsizetype FindKey(const TRange& range, const QString& key) const;
    void Save(const QStringList& lines) const;

    QString path_;
    TIniEncoding encoding_;
    QStringList lines_;
};
