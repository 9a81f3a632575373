#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>

#include "link/ui/port_dialog.h"
#include "platform/com_ports.h"
#include "support/test_env.h"

namespace
{

// The serial component's settings as the dialog sees them, and the ports of
// the machine: plain files stand for the devices, which open read-write.
class PortDialog : public ::testing::Test
{
protected:
    void Ports(std::initializer_list<int> numeros)
    {
        const QString dossier = testenv::FreshDir(QStringLiteral("ports"));
        std::map<int, QString> table;
        for (int n : numeros)
            table[n] = testenv::WriteFile(dossier + QStringLiteral("/tty%1").arg(n), {});
        ports = TComPortTable(table);
    }

    QStringList Items(const QButtonGroup* items) const
    {
        QStringList textes;
        for (const QAbstractButton* b : items->buttons()) textes << b->text();
        return textes;
    }

    QString Choisi(const QButtonGroup* items) const
    {
        return items->checkedButton() ? items->checkedButton()->text() : QString();
    }

    int numero = 1;
    qint32 vitesse = 9600;
    TComPortTable ports;
    TReglagesLiaison liaison;
    TComCfgDlg dlg{{[this] { return numero; }, [this](int n) { numero = n; },
                    [this] { return vitesse; }, [this](qint32 v) { vitesse = v; },
                    [this] { return ports; }},
                   liaison};
};

TEST_F(PortDialog, ListsThePresentPortsUpToFifty)
{
    Ports({5, 1, 51});
    numero = 5;
    dlg.show();
    EXPECT_EQ(Items(dlg.ComportsItems), (QStringList{"COM1", "COM5"}));
    EXPECT_EQ(Choisi(dlg.ComportsItems), QStringLiteral("COM5"));
    dlg.OKBtn->click();
    EXPECT_EQ(numero, 5);
    EXPECT_FALSE(dlg.isVisible());
}

// The current port is offered while it is away (an adapter unplugged for a
// moment); a current number that names no port of the list gives way to
// the first.
TEST_F(PortDialog, TheCurrentPortStaysOnOfferWhileItIsAway)
{
    Ports({2, 7});
    numero = 3;
    dlg.show();
    EXPECT_EQ(Items(dlg.ComportsItems), (QStringList{"COM2", "COM3", "COM7"}));
    EXPECT_EQ(Choisi(dlg.ComportsItems), QStringLiteral("COM3"));
    dlg.OKBtn->click();
    EXPECT_EQ(numero, 3);

    numero = 51;
    dlg.show();
    EXPECT_EQ(Items(dlg.ComportsItems), (QStringList{"COM2", "COM7"}));
    EXPECT_EQ(Choisi(dlg.ComportsItems), QStringLiteral("COM2"));
    dlg.OKBtn->click();
    EXPECT_EQ(numero, 2);

    // The list is rebuilt at each opening.
    Ports({7});
    numero = 7;
    dlg.show();
    EXPECT_EQ(Items(dlg.ComportsItems), QStringList{"COM7"});
}

TEST_F(PortDialog, ShowsAndStoresTheSpeed)
{
    Ports({1});
    const struct {
        qint32 lue;
        const char* montree;
        int choix;
        qint32 ecrite;
    } table[] = {
        {115200, "9600", -1, 9600},
        {19200, "19200", -1, 19200},
        {9600, "9600", 3, 57600},
        {57600, "57600", 2, 38400},
    };
    for (const auto& c : table) {
        vitesse = c.lue;
        dlg.show();
        EXPECT_EQ(Choisi(dlg.BaudItems), QString::fromUtf8(c.montree)) << c.lue;
        if (c.choix >= 0) dlg.BaudItems->button(c.choix)->click();
        dlg.OKBtn->click();
        EXPECT_EQ(vitesse, c.ecrite) << c.lue;
    }
}

TEST_F(PortDialog, AbandonStoresNothing)
{
    Ports({1, 2});
    numero = 1;
    liaison.HandShake = hXON;
    dlg.show();
    EXPECT_EQ(Choisi(dlg.HandShakeItems), QStringLiteral("XON/XOFF"));
    EXPECT_FALSE(dlg.CLSCB->isChecked());
    dlg.ComportsItems->button(1)->click();
    dlg.BaudItems->button(3)->click();
    dlg.HandShakeItems->button(hDTR)->click();
    dlg.CLSCB->click();
    dlg.TraceCB->click();
    dlg.CancelBtn->click();
    EXPECT_EQ(numero, 1);
    EXPECT_EQ(vitesse, 9600);
    EXPECT_EQ(liaison.HandShake, hXON);
    EXPECT_FALSE(liaison.withCLS);

    // Reopened, it shows the settings again, not what was abandoned; the
    // trace option is no setting and keeps its state.
    dlg.show();
    EXPECT_FALSE(dlg.CLSCB->isChecked());
    EXPECT_EQ(Choisi(dlg.HandShakeItems), QStringLiteral("XON/XOFF"));
    EXPECT_TRUE(dlg.TraceDemandee());
}

// Without ports, only the current one is offered (none beyond COM50), and
// "OK" keeps it and stores the rest.
TEST_F(PortDialog, WithoutPortsOkKeepsThePortAndStoresTheRest)
{
    Ports({});
    for (const int courant : {4, 60}) {
        numero = courant;
        liaison = {};
        dlg.show();
        EXPECT_EQ(Items(dlg.ComportsItems), courant == 4 ? QStringList{"COM4"} : QStringList())
            << courant;
        dlg.HandShakeItems->button(hNone)->click();
        dlg.BaudItems->button(1)->click();
        dlg.CLSCB->click();
        dlg.OKBtn->click();
        EXPECT_EQ(numero, courant);
        EXPECT_EQ(liaison.HandShake, hNone);
        EXPECT_EQ(vitesse, 19200);
        EXPECT_TRUE(liaison.withCLS);
    }
}

} // namespace
