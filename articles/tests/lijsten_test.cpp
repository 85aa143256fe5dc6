// The article lists and price lists on a file dossier.
#include "articles/tests/lijsten_bodies.h"

namespace {

TEST(ArtikelsLijsten, Varianten)
{
    arttest::FileDossier d;
    arttest::lijstVarianten(d);
}

TEST(ArtikelsLijsten, Prijslijst)
{
    arttest::FileDossier d;
    arttest::prijslijstTekst(d);
}

} // namespace
