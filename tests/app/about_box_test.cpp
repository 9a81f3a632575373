#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

#include "app/about_box.h"
#include "app/program_icon.h"

namespace
{

TEST(AboutBox, ShowsTheInstrumentEachTimeItOpens)
{
    TEtatLiaison etat;
    TAboutBox box(etat);
    EXPECT_EQ(box.windowTitle(), QStringLiteral("A propos"));
    EXPECT_EQ(box.size(), QSize(349, 294));
    box.show();
    EXPECT_EQ(box.LabelVersion->text(), QString());
    box.hide();
    etat.IdentiteScope = "KOVALT,OX8050,0,V1.3 \xB5s"; // Windows-1252 from the line
    box.show();
    EXPECT_EQ(box.LabelVersion->text(), QStringLiteral("KOVALT,OX8050,0,V1.3 µs"));
}

// The box names the version the program gives (kovalt --version, the
// package): one version everywhere.
TEST(AboutBox, ShowsTheProgramsVersion)
{
    TEtatLiaison etat;
    TAboutBox box(etat);
    const auto labels = box.findChildren<QLabel*>();
    const QString version =
        QStringLiteral("Version " KOVALT_VERSION " du 10/05/2016 pour Tracelia");
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel* l) {
        return l->text() == version;
    })) << KOVALT_VERSION;
}

// The program's own drawing, built in and drawn by the SVG engine: the box
// and every window show it.
TEST(AboutBox, ShowsTheProgramsIcon)
{
    const QImage icone = IconeProgramme().pixmap(48, 48).toImage();
    ASSERT_FALSE(icone.isNull());
    TEtatLiaison etat;
    TAboutBox box(etat);
    const auto labels = box.findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                            [&](QLabel* l) { return l->pixmap().toImage() == icone; }));
}

// The text of the message box the call raises, closed as soon as it shows.
template <typename F> QString MessageDe(F&& appel)
{
    QString texte;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texte = box->text();
            box->accept();
        }
    });
    appel();
    return texte;
}

TEST(AboutBox, AnAddressThatIsNoWebPageIsRefused)
{
    TEtatLiaison etat;
    TAboutBox box(etat);
    for (const char* adresse : {"file:///bin/sh", "/usr/bin/xterm", "javascript:alert(1)", ""}) {
        box.SetAdresseMiseAJour(QString::fromUtf8(adresse));
        EXPECT_EQ(MessageDe([&] { box.BitBtn1Click(); }),
                  QStringLiteral("Impossible d'accéder à ") + QString::fromUtf8(adresse));
    }
}

} // namespace
