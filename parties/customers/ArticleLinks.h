#pragma once

namespace parties {

// Hands the article register the parties' supplier picker. The articles know no parties (the
// customers' net prices use the article picker, so the link runs this way); start-up calls it.
void linkArticlePickers();

} // namespace parties
