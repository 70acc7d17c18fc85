#pragma once

// Changing the properties of a dictionary entry other than its code format: its caption and whether
// the caption is forced, the site and user prefixes, an alternate code when a code is held, whether
// the entry's use in documents is recorded, how its record security list acts, and whether it is a
// distribution dictionary and of which modules. The dictionary properties form gathers a
// T_Dict_Props_Def and hands it to Save_Dict_Props, which alone writes it.
//
// A distribution entry gives the tables of its modules a column "DA_" + its id; the modules are the
// entry's S_DICT_MODULE_TBL rows (one per module, DD_ON "1"). The entry, its definition row and its
// module rows change together or not at all; the columns are added after the commit. These
// properties change how every user's forms behave: administrators (or a module super user) only,
// checked here.

#include <string>
#include <string_view>

#include "foundation/enums.h"
#include "foundation/text.h"

namespace zyl {

class O_Dict;

struct T_Dict_Props_Def {
  std::string ACaption, LCaption;
  T_Logic Force_Text = LOGIC_FALSE;
  T_Logic Use_System_Prefix = LOGIC_FALSE;
  T_Logic Use_User_Prefix = LOGIC_FALSE;
  int User_Width = 0;
  T_Logic Has_Alternate = LOGIC_FALSE;
  T_Logic Save_Dict_Trans = LOGIC_FALSE;
  int Data_Sec_Type = 0;  // 0 the listed codes are denied, 1 only they are allowed
  T_Logic Use_For_Distribute = LOGIC_FALSE;
  T_Logic Distr_Is_Forced = LOGIC_FALSE;
  T_Logic Distr_Is_Column = LOGIC_FALSE;
  T_Strings Modules;  // the modules in which the entry is a distribution dictionary
};

// The column a held code's alternate is kept in.
inline constexpr std::string_view Alternate_Column = "S_ALTERNATE_ID";
inline constexpr int Alternate_Column_Width = 20;

// Only a text entry with a table of codes can be a distribution dictionary.
bool Dict_Can_Distribute(const O_Dict& dict);

// The entry's properties as the form shows them, its modules from the company's S_DICT_MODULE_TBL
// rows (a row without DD_ON counts as on).
T_Dict_Props_Def Read_Dict_Props(std::string_view session_id, const O_Dict& dict);
// The modules of the company's rows of the entry whose DD_ON is not "0", in module order; empty
// when the rows cannot be read.
T_Strings Read_Dict_Modules(std::string_view session_id, std::string_view dict_id);

// Writes the properties into the session's entry, its definition row (under the module of its
// table, "00" without one) and its module rows, in one unit of work: the rows of the entry are
// replaced by one row per module (none when the entry is not for distribution). Then, outside the
// unit of work: the distribution lists of the modules concerned are read again, the tables of the
// modules that now distribute by it get their "DA_" column (add_module_distr_columns), and the entry's
// table gets Alternate_Column when Has_Alternate turns on. The site prefix is kept off when the
// system uses no site ids and for a code of several levels or segments; distribution is kept off
// for an entry that cannot distribute. Refused with nothing changed: ADMIN_ONLY; a failed write
// answers its code and leaves the entry as it was.
T_Result Save_Dict_Props(std::string_view session_id, O_Dict& dict, const T_Dict_Props_Def& def);

}  // namespace zyl
