#include <QAbstractButton>
#include <QButtonGroup>
#include <QProcess>
#include <gtest/gtest.h>

#include "export/host_command.h"
#include "export/host_link_form.h"
#include "export/page_info_dialog.h"
#include "recorded_messages.h"
#include "stub_host.h"
#include "wait_until.h"

namespace
{

TEST(HostCommand, NameBeforeTheParenthesisInEitherCaseOfAsciiLetters)
{
    const QString x = QString(256, u'x');
    const struct {
        QString ligne;
        TCommandeHote commande;
    } cas[] = {
        {"CONFIG|LOAD", chPreparePage},
        {"FILE|SAVE", chPreparePage},
        {"file|load", chPreparePage},
        {"Config|Save", chPreparePage},
        {"CONFIG|LOAD(c:\\essai.kv)", chPreparePage},
        {"FOCUS", chFocus},
        {"getdata", chGetData},
        {"GetData", chGetData},
        {"GETDATA(1)", chGetData},
        {"GETDATA()", chGetData},
        {"CONFIG|LOAD(x", chInconnue}, // "(" without ")": the whole line
        {"GETDATA)(1", chInconnue},    // ")" before "(": the whole line
        {"FOCUS)", chInconnue},        // no "(": an empty name
        {" FOCUS", chInconnue},
        {"FOCUS ", chInconnue},
        {"", chInconnue},
        {"CLIP|LOAD", chInconnue},
        {QStringLiteral("FOCU\u017F"),
         chInconnue}, // a long s folds to "s" in Unicode, not in ASCII
        // Positions and length are one byte: 263 characters read as 7.
        {"GETDATA" + x, chGetData},
        {"FOCUS(" + x.left(250) + ")", chInconnue},
    };
    for (const auto& c : cas)
        EXPECT_EQ(CommandeHote(c.ligne), c.commande) << c.ligne.left(40).toStdString();
}

class HostCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.ConstanteDlg = &dlg;
        QObject::connect(&form, &TFormDDE::FocusDemande, [this] { ++focus; });
        QObject::connect(&form, &TFormDDE::AcquisitionDemandee, [this] { ++acquisitions; });
    }
    bool NouvellePage() const
    {
        return dlg.NewPageItems->checkedId() == TConstanteDlg::kNouvellePage;
    }
    void NouveauFichier()
    {
        dlg.NewPageItems->button(TConstanteDlg::kNouveauFichier)->setChecked(true);
    }

    TConstanteDlg dlg;
    TFormDDE form;
    TMessagesVus messages{form};
    int focus = 0, acquisitions = 0;
};

TEST_F(HostCommands, EachCommandPreparesThePageFocusesOrAsksForData)
{
    const struct {
        QStringList msg;
        int focus, acquisitions;
        bool nouvellePage;
        QString erreur;
    } cas[] = {
        {{"CONFIG|LOAD(c:\\essai.kv)"}, 1, 0, true, {}},
        {{"file|save"}, 1, 0, true, {}},
        {{"FOCUS"}, 1, 0, false, {}},
        {{"getdata"}, 0, 1, true, {}},
        {{"FOCUS", "GETDATA"}, 1, 0, false, {}},
        {{}, 0, 0, false, {}},
        {{"CONFIG|LOAD(x"}, 0, 0, false, "Fonction inconnue : CONFIG|LOAD(x"},
        {{" FOCUS", "GETDATA"}, 0, 0, false, "Fonction inconnue :  FOCUS"},
    };
    for (const auto& c : cas) {
        NouveauFichier();
        focus = acquisitions = 0;
        messages.vus.clear();
        form.ServeurDDEExecuteMacro(c.msg);
        const std::string quoi = c.msg.join(u'|').toStdString();
        EXPECT_EQ(focus, c.focus) << quoi;
        EXPECT_EQ(acquisitions, c.acquisitions) << quoi;
        EXPECT_EQ(NouvellePage(), c.nouvellePage) << quoi;
        if (c.erreur.isEmpty()) {
            EXPECT_TRUE(messages.vus.isEmpty()) << quoi;
        } else {
            ASSERT_EQ(messages.vus.size(), 1) << quoi;
            EXPECT_EQ(messages.vus[0].icone, QMessageBox::Critical);
            EXPECT_EQ(messages.vus[0].titre, "Erreur");
            EXPECT_EQ(messages.vus[0].texte, c.erreur);
        }
    }
}

TEST_F(HostCommands, AnotherProcessReachesTheServiceAndIsAcknowledged)
{
    // The program's service is its file name up to the first ".": "kovalt".
    QProcess envoi;
    envoi.start(CheminStub(), {"--send", "Kovalt", "ServeurDDE", "GetData(2)\r\nFOCUS"});
    ASSERT_TRUE(AttendQue([&] { return envoi.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(envoi.exitCode(), 0) << envoi.readAllStandardError().toStdString();
    EXPECT_EQ(acquisitions, 1);
    EXPECT_EQ(focus, 0);
    EXPECT_TRUE(NouvellePage());

    // An unknown command is still acknowledged, after its box.
    TClientDDE client;
    client.SetLink(QStringLiteral("kovalt"), QStringLiteral("ServeurDDE"));
    ASSERT_TRUE(client.OpenLink());
    EXPECT_TRUE(client.ExecuteMacro("\xC9TAT", true));
    EXPECT_EQ(messages.Textes(), QStringList{QStringLiteral("Fonction inconnue : ÉTAT")});
    EXPECT_TRUE(client.ExecuteMacro("", true)) << "an empty transaction does nothing";
    EXPECT_EQ(messages.vus.size(), 1);
}

} // namespace
