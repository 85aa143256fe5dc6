#pragma once
// Belgian VAT (enterprise) number "####-###-###", old bank number "###-#######-##" and the
// structured communication "ddd/dddd/ddddd" (modulo 97 check digits).
#include "platform/db/Value.h"

#include <QString>

namespace core {

// True when no check is wanted, for "" and the untouched mask "____-___-___", for blank digit
// positions, and when the check digits equal 97 - (first eight digits mod 97). A variable
// argument is padded with blanks to 16 characters once the digit test is reached.
// False shows "BTW-nr is foutief" (critical, "Controle Belgisch BTW-nr").
bool Check_BTWNR(bool blnCheck, QString& nr);
bool Check_BTWNR(bool blnCheck, const QString& nr);

// True when no check is wanted, for "" and "___-_______-__", and when the check digits equal
// the first ten digits mod 97 (97 for 0). False shows "Banknr is foutief" (critical,
// "Controle Belgisch Banknr") unless silent.
bool Check_Banknr(bool blnCheck, QString& nr, bool blnSilent = false);
bool Check_Banknr(bool blnCheck, const QString& nr, bool blnSilent = false);

// A structured communication: 14 characters after trimming; with blnCheckForm digits at
// 1-3, 5-8, 10-14 and "/" or "-" at 4 and 9; check digits = ten digits mod 97 ("97" for 0,
// "00" never). Null: false. No message.
bool OGM(const db::Value& ref, bool blnCheckForm = true);

} // namespace core
