#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <stdexcept>
#include <vector>

// A read or a write of an INI file failed; the file on disk is as it was before.
class EIniFileException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

enum class TIniEncoding { Utf8, Cp1252 };

// An INI file read and written with the rules of the Windows profile
// functions: sections and keys match without regard to case or surrounding
// blanks, the first match wins, a value is what follows the first '=' with
// its surrounding blanks removed and one pair of enclosing quotes (" or ')
// dropped. The file is read once, when the object is made, and the object
// sees its own writes.
//
// Each line is decoded on its own: UTF-8 when its bytes are valid UTF-8,
// else Windows-1252 (files made on Windows), so a stray byte touches nothing
// but its line; a NUL byte is no part of any name or value. A line the
// object did not change is written back byte for byte; a changed or new line
// is written in writeEncoding with CRLF. A write rewrites the whole file
// through a temporary file renamed over the old one, so a failed write
// (EIniFileException) leaves the old file whole; a TIniBatch makes many
// writes one rewrite.
class TIniBatch;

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

    // A value that reading would change (blanks at an end, enclosing quotes)
    // is written between double quotes, so it reads back as given. Writing
    // what a line already reads as leaves that line as it is.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value); // "1" or "0"

    QString FileName() const { return path_; }

private:
    friend class TIniBatch;

    enum class TGenre : quint8 { Autre, Section, Cle };
    // A line holds no string of its own, so a big file's lines are a plain
    // array a batch copies at once.
    struct TLigne {
        qsizetype debut = -1; // its bytes in lu_, line end included; -1 once written
        qsizetype taille = 0;
        qint32 ecrite = -1; // a line the object wrote: its text in TContenu::ecrites
        TGenre genre = TGenre::Autre;
    };
    struct TSection {
        qsizetype ligne; // of its header
        QString nom;
    };
    // What the object holds: the lines, in order those that open a section,
    // and the texts of the lines it wrote.
    struct TContenu {
        std::vector<TLigne> lignes;
        std::vector<TSection> sections;
        std::vector<QString> ecrites;
    };
    // A change of the lines during a batch: the line replaced at ligne, or
    // none for a line inserted there.
    struct TChangement {
        qsizetype ligne;
        std::optional<TLigne> avant;
    };
    // What a line of text is, and the name of the section it opens.
    struct TSorte {
        TGenre genre = TGenre::Autre;
        QString section;
    };
    struct TRange {
        qsizetype header = -1; // line of "[section]", -1 when absent
        qsizetype end = 0;     // first line after the section
    };
    static TSorte Sorte(const QString& texte);
    QString Texte(const TLigne& l) const;
    QString Cle(const TLigne& l) const;
    TRange FindSection(const QString& section) const;
    qsizetype FindKey(const TRange& range, const QString& key) const;
    void Insere(qsizetype at, const QString& texte);
    TLigne Ecrite(const QString& texte, TSorte* sorte);
    void Place(const QString& section, const QString& key, const QString& value);
    void Save() const;

    QString path_;
    TIniEncoding encoding_;
    QByteArray lu_; // the file as read
    TContenu contenu_;
    TIniBatch* lot_ = nullptr; // the batch under way
};

// Groups the writes to one TIniFile into one rewrite of the file: until
// Commit, writes change the object only; Commit writes the file once and
// ends the batch. Left without a successful Commit (the write failed, an
// exception on the way), it takes the object back to what the disk holds.
// One at a time per file.
class TIniBatch
{
public:
    explicit TIniBatch(TIniFile& ini);
    ~TIniBatch();
    TIniBatch(const TIniBatch&) = delete;
    TIniBatch& operator=(const TIniBatch&) = delete;

    // Throws EIniFileException when the file cannot be written.
    void Commit();

private:
    friend class TIniFile;

    TIniFile& ini_;
    // What the disk holds: the lines as the changes since undo them, and the
    // sections and written texts (few) as they were.
    std::vector<TIniFile::TChangement> changements_;
    std::vector<TIniFile::TSection> sections_;
    std::vector<QString> ecrites_;
    bool ecrit_ = false;
};
