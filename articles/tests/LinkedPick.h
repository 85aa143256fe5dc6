#pragma once
// The linked-article pick made inside the article pick dialog, however its caller opened it:
// the linked article is chosen in a second window, and the dialog keeps its order, start texts
// and list, asks nothing, stays open and hands its caller the article chosen in it.
#include "articles/FrmArtikels.h"
#include "platform/ui/ScriptedResponder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace arttest {

// Moves the window's list to the article with code `code`; false when the list lacks it.
inline bool showArticle(articles::FrmArtikels& f, const QString& code)
{
    for (int i = 0; i < f.list().recordCount(); ++i)
        if (f.selectRow(i) && f.TxtArtikelcode->text() == code)
            return true;
    return false;
}

// The linked-article button pressed in `f` with `linked` typed as its start text: a second
// window (queued on `s`) hands back that article, and `f` shows it as the shown article's link
// (`linkedID`) with everything else as it was.
inline void pickLinkedIn(articles::FrmArtikels& f, ui::ScriptedResponder& s, const QString& linked, qint64 linkedID)
{
    QWidget* first = &f;
    s.expectModal([=](QWidget* w) {
        EXPECT_NE(w, first) << "the linked pick reused the window it was started in";
        auto* second = qobject_cast<articles::FrmArtikels*>(w);
        if (!second) {
            ADD_FAILURE() << "the linked pick is no article window";
            return 0;
        }
        second->activate();
        EXPECT_EQ(second->lijst.sortering, 1);
        EXPECT_EQ(second->lijst.partOfArtikelcode, linked);
        EXPECT_EQ(second->mlngTalenID, 1);
        EXPECT_TRUE(showArticle(*second, linked));
        second->CmdKies_Click();
        return 0;
    });
    const articles::ArtikelLijst before = f.lijst;
    const int rows = f.list().recordCount();
    const QString shown = f.TxtArtikelcode->text();
    f.TxtLinkedArtikelcode->setText(linked);
    f.CmdKiesLinkedArtikelcode->click();

    EXPECT_EQ(f.lijst.sortering, before.sortering);
    EXPECT_EQ(f.lijst.partOfArtikelcode, before.partOfArtikelcode);
    EXPECT_EQ(f.lijst.partOfOmschrijving, before.partOfOmschrijving);
    EXPECT_EQ(f.lijst.partOfArtikelGroep, before.partOfArtikelGroep);
    EXPECT_EQ(f.lijst.filters.size(), before.filters.size());
    EXPECT_TRUE(f.mblnGeladen) << "the window was closed";
    EXPECT_FALSE(f.keuze) << "the window handed back the linked article";
    EXPECT_EQ(f.list().recordCount(), rows);
    EXPECT_EQ(f.TxtArtikelcode->text(), shown);
    EXPECT_EQ(f.TxtLinkedArtikelcode->text(), linked);
    EXPECT_EQ(f.LblLinkedArtikelsID->text(), QString::number(linkedID));
}

// Queues on `s` the windows of one pick: in the pick dialog the linked article is picked for the
// article shown first (`pickLinkedIn`) and stored, then `chosen` is picked there.
inline void scriptLinkedPickInside(ui::ScriptedResponder& s, const QString& linked, qint64 linkedID, const QString& chosen)
{
    s.expectModal([&s, linked, linkedID, chosen](QWidget* w) {
        auto* f = qobject_cast<articles::FrmArtikels*>(w);
        if (!f) {
            ADD_FAILURE() << "the pick dialog is no article window";
            return 0;
        }
        f->activate();
        pickLinkedIn(*f, s, linked, linkedID);
        EXPECT_TRUE(f->CmdOpslaan_Click());
        EXPECT_TRUE(showArticle(*f, chosen)) << chosen.toStdString();
        f->CmdKies_Click();
        return 0;
    });
}

} // namespace arttest
