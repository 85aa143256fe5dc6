#pragma once
// The two listing windows and their option dialogs. A listing window offers the manual path
// (gather, write the fixed-width file in the dossier's folder, copy it, print the control
// list) or the electronic path (gather, store for the filing tool, hand over), never both.
#include "platform/ui/Form.h"
#include "vat/filing/Browse.h"
#include "vat/listings/Listings.h"

#include <QDate>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace vat::forms {

class ListingWindow : public ui::Form {
    Q_OBJECT
public:
    bool mblnIntervat = false;
    QString mstrComment, mstrReferentieOntvangstbewijs;

    QPushButton* CmdCancel;
    QGroupBox *FrmManueel, *FrmIntervat;
    QPushButton *CmdOntbrekendeBTWnummers, *CmdOpstellen, *CmdWegschrijven, *CmdControleListing;
    QLineEdit *TxtBestandsnaam, *TxtDrive;
    QPushButton *CmdOntbrekendeBTWnummers1, *CmdIntervat1, *CmdIntervatMulti, *CmdDoorsturenMulti, *CmdDoorsturenMulti_Gebruiker;
    QLabel* Label1;
    QListWidget* List1;
    QAction *MnuAfsluiten, *MnuBrowseAlle, *MnuBrowseFilter, *MnuBrowseNull;
    QMenu* MnuBrowse;

    qint32 mlngGebruikersIDMain = 0;
    qint32 storedKey() const { return stored_; }

    void CmdOpstellen_Click();
    void CmdWegschrijven_Click();
    void CmdControleListing_Click();
    void CmdIntervat1_Click();
    void CmdIntervatMulti_Click();
    void CmdDoorsturenMulti_Click();
    void CmdDoorsturenMulti_Gebruiker_Click();

protected:
    ListingWindow(filing::Soort soort, const QString& manueelCaption, const QString& intervatCaption, const QStringList& captions,
                  const QString& browseCaption, QWidget* parent);
    void Form_Activate() override;
    // The path's own set-up at the first activation.
    virtual void eersteActivering() {}
    virtual QString standaardBestand() const = 0;
    virtual QString standaardMap() const = 0;
    // The records of the file (throws the refusal).
    virtual QStringList records() = 0;
    virtual filing::Opgeslagen store() = 0;
    virtual void browse(const filing::Gebruikersfilter& f) = 0;
    // Step 1 of either path: gathers, shows the report; true when the next step may open.
    virtual void ontbrekende() = 0;
    // The listing's period in words, for the messages.
    virtual QString periodeTekst() const = 0;
    void stap1(bool electronic);
    QString dossierMap() const;
    QString gekozenMap() const;

    filing::Soort soort_;
    qint32 stored_ = 0;
    bool activated_ = false;
};

class FrmBTWlisting1 : public ListingWindow {
    Q_OBJECT
public:
    explicit FrmBTWlisting1(QWidget* parent = nullptr);
    qint16 mintJaar = 0;
    double mdblMinimum = 0;

protected:
    void eersteActivering() override;
    QString standaardBestand() const override { return QStringLiteral("BTWLIST.TXT"); }
    QString standaardMap() const override;
    QStringList records() override;
    filing::Opgeslagen store() override;
    void browse(const filing::Gebruikersfilter& f) override;
    void ontbrekende() override;
    QString periodeTekst() const override { return QString::number(mintJaar); }
};

class FrmBTWintralisting1 : public ListingWindow {
    Q_OBJECT
public:
    explicit FrmBTWintralisting1(QWidget* parent = nullptr);
    QDate mdteVanMaand, mdteTotMaand;
    int mintPeriodeJaar = 0, mintPeriodeMaand = 0, mintPeriodeKwartaal = 0;

protected:
    void eersteActivering() override;
    QString standaardBestand() const override { return QStringLiteral("INTRALIST.TXT"); }
    QString standaardMap() const override;
    QStringList records() override;
    filing::Opgeslagen store() override;
    void browse(const filing::Gebruikersfilter& f) override;
    void ontbrekende() override;
    QString periodeTekst() const override { return filing::PeriodeTekst(mdteVanMaand, mdteTotMaand); }
};

// "BTW-listing": year, minimum, filing choice; OK opens the customer listing window modally
// and closes the dialog when it has closed.
class FrmBTWlisting : public ui::Form {
    Q_OBJECT
public:
    explicit FrmBTWlisting(QWidget* parent = nullptr);
    QLineEdit *TxtJaar, *TxtMinimum, *TxtReferentieOntvangstbewijs;
    QCheckBox* ChkIntervat;
    QPlainTextEdit* TxtComment;
    QPushButton *CmdOK, *CmdCancel;
    QAction* MnuAfsluiten;
    void CmdOK_Click();
    FrmBTWlisting1* lastWindow = nullptr;  // tests

protected:
    void Form_Activate() override;

private:
    bool activated_ = false;
};

// "Intracommunautaire listing": first and last month and the filing choice; OK opens the
// listing window modally and the dialog stays open.
class FrmBTWintralisting : public ui::Form {
    Q_OBJECT
public:
    explicit FrmBTWintralisting(QWidget* parent = nullptr);
    QLineEdit *TxtVanMaand, *TxtTotMaand, *TxtReferentieOntvangstbewijs;
    QCheckBox* ChkIntervat;
    QPlainTextEdit* TxtComment;
    QPushButton *CmdOK, *CmdCancel;
    QAction* MnuAfsluiten;
    void CmdOK_Click();
    FrmBTWintralisting1* lastWindow = nullptr;

protected:
    void Form_Activate() override;

private:
    bool activated_ = false;
};

// The year prompt and the month-and-quarter prompt of the browse menus.
class FrmJaar : public ui::Form {
    Q_OBJECT
public:
    explicit FrmJaar(QWidget* parent = nullptr);
    QLineEdit* TxtJaar;
    QPushButton* CmdOK;
    static QString mstrJaar;

protected:
    void Form_Activate() override;
};

class FrmMaandOfKwartaal : public ui::Form {
    Q_OBJECT
public:
    explicit FrmMaandOfKwartaal(QWidget* parent = nullptr);
    QLineEdit *TxtMaand, *TxtKwartaal, *TxtJaar;
    QPushButton* CmdOK;
    static QString mstrMaand, mstrKwartaal, mstrJaar;

protected:
    void Form_Activate() override;
};

} // namespace vat::forms
