#pragma once

// The ledger's codes besides the account: cost centres (CC_TABLE), activities (PRJ_TABLE),
// analytical numbers (WHEEL_NO_TBL), currencies (CURR_TBL) and source-document types (DOC_TBL), each a
// master business class on its table. The rules a definition form applies to them are the classes'
// own, checked before every save, so that a form and any process that creates codes keep the same
// master data:
//  - levelled codes (cost centres, activities, analytical numbers, and accounts, gl_accounts.h) store
//    their level in ID_LEVEL; a code at the format's last level, or in a one-level format, is a detail
//    code; a summary code is never held and consolidates to nothing;
//  - an existing code that other rows use (the GL code-usage list) keeps its detail flag, and an
//    analytical number its account;
//  - a code that other rows use is never deleted (-1120);
//  - foreign codes (an analytical number's account) must exist with the attributes they need.
//
// TGL_Code_Class is the base of every ledger master class: properties declared in one line each, the
// before-save and before-delete rules wired to the master road's events, and the checks of a foreign
// code against its dictionary's table.

#include <string>
#include <string_view>

#include "dictionary/master_class.h"
#include "foundation/enums.h"

namespace zyl {

class TGL_Code_Class : public TMaster_Class {
 public:
  explicit TGL_Code_Class(O_Component* owner = nullptr, std::string_view session_id = {});

  // The code's rules before a save; 0 to go on. The save answers the first refusal's code.
  virtual T_Result Check_Before_Save();
  // 0, or -1120 when other rows use the code.
  virtual T_Result Check_Before_Delete();
  // The level rules alone, as a definition form applies them when the code is entered: ID_LEVEL,
  // the father (-1172 missing, GL message 37 a detail account), the detail flag the level forces;
  // 0 for a class without levels.
  T_Result Check_Code_Entry() { return f_levelled ? Check_Level_Rules() : 0; }
  // The father's row that the last level check read (empty at level 1).
  const O_Flds& Father_Row() const { return f_father; }
  // The levels of the code's format (1 for a one-level format or a class without levels).
  int Code_Levels() const;
  // "1" when the code's level fixes its detail flag (the last level or a one-level format gives a
  // detail code, the top of an account chart a summary one).
  T_Logic Detail_Forced() const;
  // The code of the last refused save or delete (0 when none was refused).
  T_Result Rule_Error() const { return f_rule_error; }

  // The code checked against its table: -1174 empty, -1106 missing, -1105 summary when a detail code
  // is required (by its DETAILED column), -1109 held when an active one is, -1110 secured.
  T_Result Valid_Class(T_Logic class_must_detail, T_Logic class_must_active, T_Logic class_must_secured) override;

  // Saves, answering the rule's own code when a rule refused (rather than the bare veto).
  T_Result Save2Disk() override;
  T_Result Del_From_Disk() override;

  // The code of the key property.
  std::string Code() const;
  void Code(std::string_view code);
  // "1" when DETAILED is "1".
  T_Logic Is_Detailed() const;

 protected:
  void After_Create_Class() override;

  // A property of the class bound to the column of the same name.
  O_Property* Prop(const char* name, T_Property_Type type, const char* dict = "", std::int32_t key_order = 0);
  O_Property* Prop_Named(std::string_view name) const;
  std::string Text(std::string_view prop) const;
  // The code a property holds, empty when it holds its format's empty form ("0-00-000-0000").
  std::string Code_Text(std::string_view prop) const;
  void Text(std::string_view prop, std::string_view value);

  // The stored row of this code (before the save changes it); false when it is new.
  bool Stored_Row(O_Flds& row);
  // The levelled-code rules: ID_LEVEL, the detail flag by level, the summary invariants (HELD "0",
  // CNSLD_ID empty) and a used code keeping its detail flag. Classes without levels skip it.
  T_Result Check_Level_Rules();
  // A foreign code of dictionary dict_id (its table and key from the dictionary) with an extra
  // condition: -1106 when no row matches, -1105 when must_detail and the row is a summary, -1109
  // when must_active and it is held; 0 for an empty code.
  T_Result Valid_Foreign_Code(std::string_view dict_id, std::string_view code, std::string_view condition,
                              bool must_detail, bool must_active, O_Flds* row = nullptr);

  // The detail flag a code's level forces: '1' at the last level or in a one-level format, else
  // 0 (the flag as given).
  virtual char Forced_Detail(int level, int levels) const;

  bool f_levelled = true;
  // The father's row, read by Check_Level_Rules for a code below level 1 (empty otherwise).
  O_Flds f_father;

 private:
  T_Result f_rule_error = 0;
};

class TC_GL_CC : public TGL_Code_Class {
 public:
  using TGL_Code_Class::TGL_Code_Class;

 protected:
  void Design() override;
};

class TC_GL_PRJ : public TGL_Code_Class {
 public:
  using TGL_Code_Class::TGL_Code_Class;

 protected:
  void Design() override;
};

// An analytical number, optionally bound to one detail account linked to analytical numbers.
class TC_GL_ID : public TGL_Code_Class {
 public:
  using TGL_Code_Class::TGL_Code_Class;

  // "1" when GL_AC_ID is not empty.
  T_Logic Has_Related_Gl_Acc() const;
  std::string GL_Account() const { return Code_Text("GL_AC_ID"); }

  // The level rules; a summary number is bound to no account; the account must be a detail account
  // linked to analytical numbers (-1106 otherwise); with the GL parameter GL_WHL_LNK2GL "1" a detail
  // number needs an account (GL message 16); a used number keeps its account (-1120).
  T_Result Check_Before_Save() override;

 protected:
  void Design() override;
};

class TC_GL_Curr : public TGL_Code_Class {
 public:
  using TGL_Code_Class::TGL_Code_Class;

 protected:
  void Design() override;
};

class TC_GL_Doc : public TGL_Code_Class {
 public:
  using TGL_Code_Class::TGL_Code_Class;

 protected:
  void Design() override;
};

// Reads a GL parameter of the session as a flag: "1" set, anything else (null included) not.
bool GL_Param_Set(std::string_view session_id, std::string_view param_id);

}  // namespace zyl
