#include <gtest/gtest.h>
#include <memory>

#include "link/block_receiver.h"
#include "link/instrument_family.h"

namespace
{

const QByteArray kEnTeteOX = "TRAC:SCAL 2.000E-05,SCAL 4.000E-02,OFFS 128;\r\n";

QByteArray Bloc(const QByteArray& enTete, const QByteArray& donnees, const QByteArray& suite = "\r")
{
    const QByteArray n = QByteArray::number(donnees.size());
    return enTete + '#' + QByteArray::number(n.size()) + n + donnees + suite;
}

// A receiver with its destination, as the acquisition prepares it for one channel.
struct Reception {
    explicit Reception(bool isMTX = false)
    {
        valeur->fill(-7);
        r.Prepare(1, *valeur, nbreData, FamilleDe(isMTX ? fMTX : fOX));
    }
    void Recoit(const QByteArray& octets)
    {
        for (char b : octets) r.Recoit(b);
    }
    std::unique_ptr<vecteurOsc> valeur = std::make_unique<vecteurOsc>();
    qint32 nbreData = 1234;
    TRecepteurBloc r;
};

} // namespace

TEST(RecepteurBloc, ReadsAnOxBlockSplitAtEveryPlace)
{
    QByteArray donnees;
    for (int i = 0; i < 12; ++i) donnees.append(char(i * 20 + 3)); // 0x11 and 0x13 among them
    donnees[2] = 0x11;
    donnees[3] = 0x13;
    const QByteArray flux = Bloc(kEnTeteOX, donnees);
    for (qsizetype coupe = 0; coupe <= flux.size(); ++coupe) {
        Reception x;
        x.Recoit(flux.first(coupe));
        x.Recoit(flux.sliced(coupe));
        ASSERT_TRUE(x.r.Etat().AcqFaite) << coupe;
        EXPECT_EQ(x.nbreData, 12);
        EXPECT_EQ(x.r.Etat().Attente, atStatus);
        EXPECT_EQ(x.r.Etat().EnTeteKV, kEnTeteOX); // byte for byte, line end included, no "#"
        for (int i = 0; i < 12; ++i) EXPECT_EQ((*x.valeur)[i], quint8(donnees[i])) << coupe;
        EXPECT_EQ((*x.valeur)[12], -7); // nothing past the block
    }
}

TEST(RecepteurBloc, TheWorkedExampleSetsCountAndTimeLimit)
{
    Reception x;
    x.Recoit(kEnTeteOX + "#42500");
    EXPECT_EQ(x.r.Etat().Attente, atData);
    EXPECT_EQ(x.nbreData, 2500);
    EXPECT_EQ(x.r.Etat().DureeLectureVoie, 14);
    x.Recoit(QByteArray(2499, '\x80'));
    EXPECT_FALSE(x.r.Etat().AcqFaite);
    x.Recoit("\x81\n");
    EXPECT_TRUE(x.r.Etat().AcqFaite);
    EXPECT_EQ((*x.valeur)[2499], 0x81);
}

// The line end after the data is the family's: CR, or CR LF on the MTX.
// Data bytes that look like one do not count.
TEST(RecepteurBloc, TellsWhenTheBlocksLineEndHasCome)
{
    const struct {
        bool isMTX;
        QByteArray enTete, donnees, suite;
        bool finRecue;
    } cas[] = {
        {false, kEnTeteOX, "\r\n\x05", "\r", true},
        {false, kEnTeteOX, "\x05\x06", "", false},
        {true, "SIZE 2;SCAL 1E-6;SCAL 2E-6;", "\x0D\x0A\x0D\x0A", "\r\n", true},
        {true, "SIZE 2;SCAL 1E-6;SCAL 2E-6;", "\x0D\x0A\x0D\x0A", "\r", false},
    };
    for (const auto& c : cas) {
        Reception x(c.isMTX);
        x.Recoit(Bloc(c.enTete, c.donnees, c.suite));
        EXPECT_TRUE(x.r.Etat().AcqFaite) << c.suite.toHex().constData();
        EXPECT_EQ(x.r.Etat().FinRecue, c.finRecue) << c.isMTX << " " << c.suite.toHex().constData();
    }
}

TEST(RecepteurBloc, TimeLimitFollowsTheBlockSize)
{
    const std::pair<qint64, qint32> cas[] = {{49, 1}, {50, 2}, {2500, 14}, {60000, 301}};
    for (auto [n, s] : cas) EXPECT_EQ(DureePourOctets(n), s) << n;
}

// What came, and what the block still owes once its length is known,
// whatever became of it: read, refused or given up halfway.
TEST(RecepteurBloc, CountsWhatCameAndWhatTheBlockStillOwes)
{
    const QByteArray enTeteMTX = "SIZE 3;SCAL 1E-6;SCAL 2E-6;";
    const struct {
        bool isMTX;
        QByteArray flux;
        qint64 annonces, donnees, dus;
    } cas[] = {
        {false, "TRAC:SCAL 1", -1, 0, 0}, // no length yet: nothing known to be owed
        {false, kEnTeteOX + "#42500" + QByteArray(1000, '\x05'), 2500, 1000, 1501},
        {false, Bloc(kEnTeteOX, QByteArray(12, '\x05')), 12, 12, 0},
        {true, enTeteMTX + "#19" + QByteArray(4, '\1'), 9, 4, 7},
        {true, "SIZE 0;SCAL 1E-6;SCAL 2E-6;#19" + QByteArray(4, '\1'), 9, 4, 7}, // refused
        {false, kEnTeteOX + "#10", 0, 0, 1},
    };
    for (const auto& c : cas) {
        Reception x(c.isMTX);
        x.Recoit(c.flux);
        EXPECT_EQ(x.r.Etat().OctetsRecus, c.flux.size()) << c.flux.left(30).constData();
        EXPECT_EQ(x.r.Etat().OctetsAnnonces, c.annonces) << c.flux.left(30).constData();
        EXPECT_EQ(x.r.OctetsDonnees(), c.donnees) << c.flux.left(30).constData();
        EXPECT_EQ(x.r.OctetsDus(), c.dus) << c.flux.left(30).constData();
    }
}

// A block of no data holds no trace: given up before anything is stored,
// whatever comes after it.
TEST(RecepteurBloc, ABlockOfNoDataIsEmpty)
{
    const std::pair<bool, QByteArray> cas[] = {
        {false, kEnTeteOX + "#10\r"},
        {false, kEnTeteOX + "#200\r5555"},
        {true, "SIZE 2499;SCAL 1E-6;SCAL 2E-6;#10\r\n"},
        {true, "SIZE 2499;SCAL 1E-6;SCAL 2E-6;#3000\r\n"},
    };
    for (const auto& [isMTX, flux] : cas) {
        Reception x(isMTX);
        x.Recoit(flux);
        EXPECT_TRUE(x.r.Etat().BlocVide) << flux.constData();
        EXPECT_TRUE(x.r.Etat().Refuse());
        EXPECT_TRUE(x.r.Etat().ErreurEnTete.isEmpty()) << x.r.Etat().ErreurEnTete.toStdString();
        EXPECT_FALSE(x.r.Etat().AcqFaite);
        EXPECT_EQ(x.r.Etat().Attente, atStatus);
        EXPECT_EQ(x.nbreData, 1234);
        EXPECT_EQ((*x.valeur)[0], -7);
    }
}

TEST(RecepteurBloc, MtxSamplesAreBigEndianAndMaskedTo20Bits)
{
    {
        Reception x(true);
        x.Recoit(Bloc("SIZE 2;SCAL 1E-6;SCAL 2E-6;OFFS 0;SIZE 256;", "\x01\x02\xFF\xFF"));
        EXPECT_EQ(x.r.Etat().nbreOctet, 2);
        EXPECT_EQ(x.nbreData, 2);
        EXPECT_EQ((*x.valeur)[0], 258);
        EXPECT_EQ((*x.valeur)[1], 65535);
    }
    {
        Reception x(true);
        x.Recoit(Bloc("SIZE 2;SCAL 1E-6;SCAL 2E-6;", QByteArray("\xAB\xCD\xEF\x00\x11\x13", 6)));
        EXPECT_EQ(x.r.Etat().nbreOctet, 3);
        EXPECT_EQ((*x.valeur)[0], 0xBCDEF);
        EXPECT_EQ((*x.valeur)[1], 0x1113);
        EXPECT_TRUE(x.r.Etat().AcqFaite);
    }
    { // The worked MTX sizes: SIZE 2500 and 5000 bytes give two bytes a sample.
        Reception x(true);
        x.Recoit("SIZE 2500;SCAL 1E-6;SCAL 2E-6;#45000");
        EXPECT_EQ(x.r.Etat().nbreOctet, 2);
        EXPECT_EQ(x.nbreData, 2500);
    }
}

TEST(RecepteurBloc, StoresAtMost60000Samples)
{
    Reception x;
    x.Recoit(Bloc(kEnTeteOX, QByteArray(60010, '\x05')));
    EXPECT_TRUE(x.r.Etat().AcqFaite);
    EXPECT_EQ(x.nbreData, 60000);
    EXPECT_EQ(x.r.Etat().NbreCourant, 60000);
    EXPECT_EQ((*x.valeur)[59999], 5);
    EXPECT_EQ((*x.valeur)[60000], -7);
}

// The last lengths and origins that still fit are read.
TEST(RecepteurBloc, TakesTheWidestBlockAndTheFarthestOrigins)
{
    const std::pair<bool, QByteArray> cas[] = {
        {true, "SIZE 60000;SCAL 1E-6;SCAL 2E-6;#6240000"},
        {false, "SCAL 1E-6,SCAL 1,OFFS -2147483392;#3100"},     // 255 - (2^31 - 1)
        {true, "SIZE 3;SCAL 1E-6;SCAL 1;OFFS -2146435072;#19"}, // 2^20 - 1 - (2^31 - 1)
        {false, "SCAL 1E-6,SCAL 1,OFFS 2147483647;#3100"},
        {true, "SIZE 3;SCAL 1E-6;SCAL 1;OFFS 2147482647;SIZE 2000;#19"},
    };
    for (const auto& [isMTX, flux] : cas) {
        Reception x(isMTX);
        x.Recoit(flux);
        EXPECT_EQ(x.r.Etat().Attente, atData) << flux.constData();
        EXPECT_TRUE(x.r.Etat().ErreurEnTete.isEmpty()) << x.r.Etat().ErreurEnTete.toStdString();
    }
}

TEST(RecepteurBloc, RefusesHeadersItCannotReadBeforeStoringAnything)
{
    const std::pair<bool, QByteArray> cas[] = {
        {false, kEnTeteOX + "#0" + QByteArray(100, '5')},                  // indefinite length
        {false, kEnTeteOX + "#A2500" + QByteArray(20, '1')},               // no digit count
        {false, kEnTeteOX + "#4 2A0" + QByteArray(20, '1')},               // length digits
        {true, Bloc("SCAL 1E-6;SCAL 2E-6;OFFS 0;", QByteArray(9, '\1'))},  // no SIZE
        {true, Bloc("SIZE 0;SCAL 1E-6;SCAL 2E-6;", QByteArray(9, '\1'))},  // SIZE 0
        {true, Bloc("SIZE 10;SCAL 1E-6;SCAL 2E-6;", QByteArray(9, '\1'))}, // fewer bytes than SIZE
        {true, Bloc("SIZE 2;SCAL 1E-6;SCAL 2E-6;", QByteArray(10, '\1'))}, // five bytes a sample
        {false, Bloc("SCAL 1E-6,OFFS 128;", QByteArray(9, '\1'))},         // one SCAL
        {false, Bloc("SCAL 1E-6,SCAL 0,OFFS 128;", QByteArray(9, '\1'))},  // zero SCAL
        {false, Bloc("SCAL -1E-6,SCAL 1,OFFS 128;", QByteArray(9, '\1'))}, // negative SCAL
        // Lengths beyond 60 000 samples of four bytes, before any byte comes.
        {false, kEnTeteOX + "#9999999999"},
        {false, kEnTeteOX + "#6240001"},
        {true, "SIZE 60000;SCAL 1E-6;SCAL 2E-6;#6240004"},
        // Origins a sample cannot be taken from in 32 bits.
        {false, Bloc("SCAL 1E-6,SCAL 1,OFFS -2147483648;", QByteArray(9, '\1'))},
        {false, Bloc("SCAL 1E-6,SCAL 1,OFFS -2147483393;", QByteArray(9, '\1'))},
        {true, Bloc("SIZE 3;SCAL 1E-6;SCAL 1;OFFS -2146435073;", QByteArray(9, '\1'))},
        {true, Bloc("SIZE 3;SCAL 1E-6;SCAL 1;OFFS 2147483000;SIZE 2000;", QByteArray(9, '\1'))},
    };
    for (const auto& [isMTX, flux] : cas) {
        Reception x(isMTX);
        x.Recoit(flux);
        EXPECT_FALSE(x.r.Etat().AcqFaite) << flux.left(30).constData();
        EXPECT_FALSE(x.r.Etat().ErreurEnTete.isEmpty()) << flux.left(30).constData();
        EXPECT_EQ(x.r.Etat().Attente, atStatus);
        EXPECT_EQ(x.nbreData, 1234);
        EXPECT_EQ((*x.valeur)[0], -7);
    }
}
