/*
 * Fills the command table with four menu keys, each paired with a ui::openNew opener for its form;
 * two entries share the name PdMnuBoekjaren and differ only in the bracketed index.
 */
#include "years/Commands.h"

#include "years/FrmBoekjaren.h"
#include "years/FrmBoekmaandenBlokkeren.h"
#include "years/FrmDatumInstellen.h"
#include "years/FrmHuidigBoekjaar.h"

namespace years {

void registerCommands(ui::CommandTable& t)
{
    t.add(QStringLiteral("PdMnuBoekjaren(1)"), ui::openNew<FrmBoekjaren>());
    t.add(QStringLiteral("PdMnuBoekjaren(2)"), ui::openNew<FrmHuidigBoekjaar>());
    t.add(QStringLiteral("MnuBoekmaandenBlokkeren"), ui::openNew<FrmBoekmaandenBlokkeren>());
    t.add(QStringLiteral("MnuDatumInstellen"), ui::openNew<FrmDatumInstellen>());
}

} // namespace years
