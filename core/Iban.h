#pragma once
// IBAN (ISO 13616, MOD 97-10) and the BIC of a Belgian bank code; the conversion of stored
// Belgian bank numbers to IBAN and BIC.
#include <QString>

namespace core {

// Country code + check digits + the account without "-", ".", "/" and blanks; "" when the
// country code is empty. Errors: message titled "GenerateIBAN", "".
QString GenerateIBAN(const QString& account, const QString& countryCode);
// Remainder modulo 97 of a text of decimal digits, -1 when it holds anything else.
int DivideBy97(const QString& digits);
// "" is valid; otherwise equal to its recomputation, or differing only in check digits
// "01" for "98" / "99" for "02". No message.
bool IsValidIBAN(const QString& iban);
// BIC of the bank code (the first three characters of the account) for country "BE";
// "" for other countries and unknown codes.
QString GenerateBIC(const QString& account, const QString& countryCode);
// A BIC beside a non-Belgian IBAN, or a blank BIC, is valid; beside a Belgian IBAN it must
// equal GenerateBIC of the IBAN's account part, or, when that is "" and the IBAN valid, have
// the form of a BIC with "BE" as its country. IBAN "" : always valid; one character: never.
bool IsValidBIC(const QString& bic, const QString& iban);
// Upper-case ISO 9362 form: bank (4), country (2 letters), place (2), branch (3, optional).
bool IsBicForm(const QString& bic);
// The one reader of a typed IBAN, in every field and grid cell that takes one: blanks dropped
// (an IBAN is written in groups of four) and capitals, so "be71 0961 2345 6769" is
// BE71096123456769, the form IsValidIBAN checks and the tables keep.
QString ReadIban(const QString& typed);
// A typed BIC as it is kept: capitals, without blanks around it.
QString ReadBic(const QString& typed);
// The one check of an IBAN and a BIC field, read as above, wherever a pair is kept (parties,
// financial journals): why it is refused, "" when it passes.
QString IbanRefusal(const QString& iban);
QString BicRefusal(const QString& bic, const QString& iban);
// Both filled or both empty: kIbanBicPair otherwise.
inline const QString kIbanBicPair = QStringLiteral("Vul zowel IBAN als BIC in");
QString IbanBicPairRefusal(const QString& iban, const QString& bic);
// The BIC of a valid Belgian IBAN whose bank code the table knows, for an empty BIC field to
// take when the IBAN is left; "" otherwise.
QString DerivedBic(const QString& iban);

// Leaving a BIC field, the one way for every window that keeps a pair: the BIC as read; with the
// bank of a Belgian IBAN known, an empty BIC takes its BIC and a wrong one is offered it (Ja
// replaces it). False, with the refusal said, when the field keeps the focus.
bool Check_BIC(QString& bic, const QString& iban);

// IntraStatCode of the Landen row with that LandCode; "" when blank or absent.
// Errors: message titled "GetIntrastatCode", "".
QString GetIntrastatCode(const QString& landCode);

// Fills IBAN and BIC of the journals, Belgian customers and Belgian suppliers from their
// Banknr. A bank number that fails the Belgian check gives no IBAN, and an IBAN already
// filled in and valid is kept (with its BIC). Ends with "Uitgevoerd"; errors: message
// titled "ConvertToIBANandBIC" and false.
bool ConvertToIBANandBIC();

} // namespace core
