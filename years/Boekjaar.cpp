/*
 * Loads the current bookkeeping year from the dossier into core::g and answers questions about
 * booking months. SetHuidigBoekjaar picks the year, reads its months and then sets the first and
 * last month. SetDefaultBoekmaand and ActiveBoekmaand work on that loaded list without touching
 * the database, so a year has to be loaded first and later changes to the tables go unseen until
 * it is loaded again. Tot_welk_boekjaar_behoort_Maand queries the dossier itself and does not
 * depend on the loaded year.
 */
#include "years/Boekjaar.h"

#include "core/Connections.h"
#include "core/Globals.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Errors.h"

namespace years {

namespace {

// The inner join yields no row for a year without months, so such a year cannot become current.
const QString kJaarJoin = QStringLiteral(
    " FROM Boekjaren INNER JOIN Boekmaanden ON Boekjaren.BoekjarenID = Boekmaanden.BoekjarenID ");
const QString kVolgorde = QStringLiteral(" ORDER BY Boekjaren.Boekjaar, Boekmaanden.Boekmaand");

} // namespace

void SetHuidigBoekjaar(int boekjaar)
{
    // Built aside and assigned whole, so a failure never mixes one year's number with
    // another year's months.
    int jaar = 0;
    bool afgesloten = false;
    QVector<core::BoekmaandRij> maanden;
    try {
        db::Connection c = core::OpenDossier();
        db::Recordset rs;
        const QString kolommen =
            QStringLiteral("SELECT Boekjaren.Boekjaar, Boekjaren.Afgesloten AS BoekjarenAfgesloten");
        if (boekjaar != 0) {
            rs = c.query(kolommen + kJaarJoin + QStringLiteral("WHERE Boekjaren.Boekjaar = ?") + kVolgorde,
                         {db::Value(boekjaar)});
            if (!rs.eof())
                rs.moveFirst();
        } else {
            // Sorted by year and then month, the last row belongs to the highest year that has
            // begun. With working date 15 April 2024, the months up to 1 April 2024 qualify and
            // the last row gives 2024.
            rs = c.query(kolommen + kJaarJoin + QStringLiteral("WHERE Boekmaanden.Boekmaand <= ?") + kVolgorde,
                         {db::Value(core::g.gdteDatum)});
            if (!rs.eof())
                rs.moveLast();
        }
        if (!rs.eof() && !rs.bof()) {
            jaar = rs.value(QStringLiteral("Boekjaar")).toInt();
            afgesloten = rs.value(QStringLiteral("BoekjarenAfgesloten")).toBool();
            // A second query is needed because the one by working date leaves out the months that
            // begin later; the list must hold the whole year.
            db::Recordset m = c.query(
                QStringLiteral("SELECT Boekjaren.Boekjaar, Boekmaanden.BoekmaandenID, Boekmaanden.Boekmaand, "
                               "Boekmaanden.Afgesloten")
                    + kJaarJoin + QStringLiteral("WHERE Boekjaren.Boekjaar = ?") + kVolgorde,
                {db::Value(jaar)});
            for (; !m.eof(); m.moveNext()) {
                core::BoekmaandRij r;
                r.Boekjaar = m.value(0).toInt();
                r.BoekmaandenID = qint32(m.value(1).toLong());
                r.Boekmaand = m.value(2).toDate();
                r.Afgesloten = m.value(3).toBool();
                maanden.push_back(r);
            }
        }
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("SetHuidigBoekjaar"), e);
        return;
    }
    core::g.gintBoekjaar = jaar;
    core::g.gblnBoekjaarAfgesloten = jaar != 0 && afgesloten;
    core::g.garrBoekmaanden = jaar != 0 ? maanden : QVector<core::BoekmaandRij>{};
    // Must follow the assignment of garrBoekmaanden, from which the first and last month are
    // taken.
    Eerste_en_Laatste_Boekmaand(jaar != 0 && !maanden.isEmpty());
}

void Eerste_en_Laatste_Boekmaand(bool jaarGevonden)
{
    if (jaarGevonden && !core::g.garrBoekmaanden.isEmpty()) {
        core::g.gdteEersteBoekmaand = core::g.garrBoekmaanden.first().Boekmaand;
        core::g.gdteLaatsteBoekmaand = core::g.garrBoekmaanden.last().Boekmaand;
    } else {
        core::g.gdteEersteBoekmaand = ZeroDate();
        core::g.gdteLaatsteBoekmaand = ZeroDate();
    }
}

QDate SetDefaultBoekmaand(qint32& boekmaandenID)
{
    const auto& maanden = core::g.garrBoekmaanden;
    if (maanden.isEmpty()) {
        ui::showError(QStringLiteral("SetDefaultBoekmaand"), ui::errnum::SubscriptOutOfRange);
        return ZeroDate();
    }
    // The first month is the fallback. The list ascends, so the last month that passes the test
    // stays: 15 April 2024 passes January to April and gives 1 April.
    QDate result = maanden.first().Boekmaand;
    qint32 id = maanden.first().BoekmaandenID;
    for (const auto& m : maanden) {
        if (core::g.gdteDatum >= m.Boekmaand) {
            result = m.Boekmaand;
            id = m.BoekmaandenID;
        }
    }
    boekmaandenID = id;
    return result;
}

bool ActiveBoekmaand(const QDate& boekmaand, qint32& boekmaandenID, bool testAfgesloten)
{
    bool gevonden = false;
    bool afgesloten = false;
    for (const auto& m : core::g.garrBoekmaanden) {
        // Dates are compared exactly, so 15 March does not match the month stored as 1 March.
        if (m.Boekmaand == boekmaand) {
            gevonden = true;
            boekmaandenID = m.BoekmaandenID;
            afgesloten = m.Afgesloten;
        }
    }
    if (!gevonden) {
        ui::msgBox(QStringLiteral("Deze boekingsmaand behoort niet tot het huidige boekjaar"), ui::Buttons::OK,
                   ui::Icon::Critical, QStringLiteral("ActiveBoekmaand"));
        return false;
    }
    if (testAfgesloten && afgesloten) {
        ui::msgBox(QStringLiteral("Deze boekingsmaand is reeds afgesloten"), ui::Buttons::OK, ui::Icon::Critical,
                   QStringLiteral("ActieveBoekmaand"));
        return false;
    }
    return true;
}

qint32 Tot_welk_boekjaar_behoort_Maand(const QDate& maand)
{
    try {
        db::Connection c = core::OpenDossier();
        // Should several rows carry the date, the lowest BoekmaandenID decides.
        db::Recordset rs = c.query(
            QStringLiteral("SELECT BoekjarenID FROM Boekmaanden WHERE Boekmaand = ? ORDER BY BoekmaandenID"),
            {db::Value(maand)});
        if (rs.eof())
            return 0;
        return qint32(rs.value(0).toLong());
    } catch (const std::exception& e) {
        ui::showError(QStringLiteral("Tot_welk_boekjaar_behoort_Maand"), e);
        return 0;
    }
}

} // namespace years
