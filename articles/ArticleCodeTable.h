#pragma once
// The settings the article area's code-table windows share: the list loads on the first
// activation only, errors show "description(number)" with the critical icon, the list's
// procedure is DataGrid1_Refresh and closing over a new row answers Yes by default.
// (Options the list-edit-pick base could offer under one name.)
#include "masterdata/CodeTable.h"

namespace articles {

inline masterdata::CodeTableOptions articleTableOptions(const QString& caption, const QString& table)
{
    masterdata::CodeTableOptions o;
    o.caption = caption;
    o.table = table;
    o.activation = masterdata::Activation::FirstOnly;
    o.errorStyle = masterdata::ErrorStyle::DescriptionParenNumber;
    o.refreshListName = QStringLiteral("DataGrid1_Refresh");
    o.unloadQuestionDefault = ui::DefaultButton::First;
    o.hasStatusBar = true;
    return o;
}

} // namespace articles
