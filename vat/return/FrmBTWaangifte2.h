#pragma once
// "BTW-aangifte": one computed return. The first activation runs the selections; afterwards
// the boxes are editable and the menus check, print, log and hand the return over as they
// stand. Only a run that got through writes its log and log-book rows (see Run.h).
#include "platform/ui/Form.h"
#include "vat/return/Boxes.h"
#include "vat/return/Run.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;

namespace vat {

// What the filing window (subsystem 26) is handed: the two arrays and the members.
struct IntervatOverdracht {
    QStringList arrRooster, arrBedrag;
    QDate mdteVanMaand, mdteTotMaand;
    bool mblnTerugbetaling = false, mblnBetaalformulieren = false, mblnClientListingNihil = false;
    QString mstrComment, mstrReferentieOntvangstbewijs;
};

class FrmBTWaangifte2 : public ui::Form {
    Q_OBJECT
public:
    explicit FrmBTWaangifte2(QWidget* parent = nullptr);
    ~FrmBTWaangifte2() override;

    QDate mdteVanMaand, mdteTotMaand;
    double mdblVI_C = 0, mdblVI_D = 0, mdblVI_E1 = 0, mdblVI_E2 = 0;
    bool mblnTerugbetaling = false, mblnBetaalformulieren = false, mblnClientListingNihil = false;
    QString mstrComment, mstrReferentieOntvangstbewijs;

    // The boxes the dialog fills (revisions, 91) before the window is shown.
    Aangifte& startBoxes() { return start_; }

    QMap<int, QLineEdit*> marrBedrag;
    QMap<int, QLabel*> marrRooster;
    QLabel *LblRoosterXX, *LblRoosterYY;
    QAction *MnuAfsluiten, *MnuIntervat, *MnuAfdrukken, *MnuEindresultaat, *MnuBTWaangifte_Controle, *MnuViewLog,
        *MnuLijstNietOpgenomenVoorschotFacturen, *MnuLijstVoorschotFacturen;

    bool runDone() const { return runDone_; }
    // The boxes as the window shows them now (edits included).
    Aangifte currentBoxes() const;
    IntervatOverdracht intervatOverdracht() const;
    // The filing window that "Intervat" hands the return to; the item stays disabled until
    // one is registered.
    using IntervatHandler = std::function<void(const IntervatOverdracht&)>;
    static void setIntervatHandler(IntervatHandler h);
    void MnuIntervat_Click();
    const Facturen& facturen() const { return facturen_; }
    double verschuldigd() const { return verschuldigd_; }
    double teVorderen() const { return teVorderen_; }

    void MnuBTWaangifte_Controle_Click();
    void MnuAfdrukken_Click();
    void MnuEindresultaat_Click();
    void MnuViewLog_Click();
    void MnuLijstNietOpgenomenVoorschotFacturen_Click();
    void MnuLijstVoorschotFacturen_Click();

protected:
    void Form_Activate() override;

private:
    void toon(const Aangifte& a);
    void run();

    Aangifte start_;
    Facturen facturen_;
    double verschuldigd_ = 0, teVorderen_ = 0;
    bool runDone_ = false;
};

} // namespace vat
