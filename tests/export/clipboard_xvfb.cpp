// Runs under Xvfb (under_xvfb.sh): the payload goes on a real X clipboard
// and other processes, the stand-in host and xclip, read it from there.
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include "export/ui/host_link_form.h"
#include "export/ui/page_info_dialog.h"
#include "link/link_state.h"
#include "recorded_messages.h"
#include "stub_host.h"
#include "support/test_env.h"
#include "wait_until.h"
#include "worked_example.h"

namespace
{

TEST(ClipboardUnderX, TheHostFindsThePayloadOnTheClipboardWhenItGetsTheMacro)
{
    // A real X server is what lets other processes read the clipboard. On a Qt platform such as
    // offscreen the text would stay inside this process, and the two readers below would find
    // nothing.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    const QString journal = testenv::FreshDir(QStringLiteral("x")) + QStringLiteral("/journal");
    TStubHote hote({"--journal", journal});
    ASSERT_TRUE(hote.Pret());

    TContexteExemple contexte;
    TgrapheOsc graphe;
    ExempleTravail(graphe);
    TEtatLiaison etat;
    etat.IdentiteScope = "KOVALT,OX8042,0,V1.10";
    TConstanteDlg dlg;
    dlg.NomConstEdit->setText(QStringLiteral("R"));
    dlg.UniteConstEdit->setText(QStringLiteral("ohm"));
    dlg.ValeurConstEdit->setText(QStringLiteral("1k"));
    dlg.EditComm->setText(QStringLiteral("filtre RC"));
    graphe.voie[1].NomSaisi = QStringLiteral("Ue");
    graphe.voie[1].SignifSaisi = QStringLiteral("entrée");
    graphe.voie[2].NomSaisi = QStringLiteral("Us");
    graphe.voie[2].SignifSaisi = QStringLiteral("sortie");

    TFormDDE form;
    TMessagesVus messages(form);
    form.grapheOsc = &graphe;
    form.etat = &etat;
    form.ConstanteDlg = &dlg;
    form.EnvoieDonneesOsc(true, false);

    const QString attendu =
        QString::fromUtf8(testenv::ReadFile(KOVALT_FIXTURES "/worked_example_clipboard.txt"));
    // Under X the owner of the clipboard hands over its content on request, so the host can read
    // it only while this process keeps running its events during the wait. Exactly one record is
    // asked for, which also keeps first() below off an empty list.
    ASSERT_TRUE(AttendQue([&] { return LitJournal(journal).size() == 1; }, 10000));
    const QJsonObject record = LitJournal(journal).first();
    EXPECT_EQ(record.value("macro").toString(), "CLIP|LOAD");
    EXPECT_EQ(record.value("clipboard").toString(), attendu);
    EXPECT_TRUE(messages.vus.isEmpty());

    // Without xclip the test ends here and rests on the host's journal alone.
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty()) return;
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"});
    // Polled rather than left to waitForFinished(), which would block the event loop that has to
    // serve the text to xclip.
    ASSERT_TRUE(AttendQue([&] { return xclip.state() == QProcess::NotRunning; }, 10000));
    EXPECT_EQ(QString::fromUtf8(xclip.readAllStandardOutput()), attendu);
}

} // namespace
