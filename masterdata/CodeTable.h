#pragma once
// The code-table windows are list-edit windows (platform/ui/ListEditWindow.h) that take the
// dossier's connection, the regional number and date forms and the program's error box from
// core. Construct CodeTableOptions (not ui::ListEditOptions) to get those filled in.
#include "platform/ui/ListEditWindow.h"

namespace masterdata {

using CodeTable = ui::ListEditWindow;
using ui::Activation;
using ui::ErrorStyle;
using ui::FieldCheck;
using ui::GridColumnSpec;
using ui::sharedForm;

struct CodeTableOptions : ui::ListEditOptions {
    CodeTableOptions();
};

// The core forms of ListEditOptions' hooks, for a window that builds its options otherwise.
void useCoreForms(ui::ListEditOptions& o);

} // namespace masterdata
