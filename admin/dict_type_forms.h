#pragma once

// The users' own dictionaries (System Tools > Dictionary Settings):
// - `TO_DICT_TYPE_FORM` ("O_DICT_TYPE_FORM", "Dictionary Definition"): a dictionary type of the company
//   (S_DICT_TYPE_TBL): a coded list ("C") or a typed value (text, number, date, memo, logic) of a
//   width. Saving writes the dictionary "DICT_" + type (Build_Type_Dict) into the company's dictionary
//   table and, for a coded list, the menu item "DICT_" + type under "Dictionary Codes Definition"
//   that opens the code form for the list (another kind removes it); deleting removes the dictionary
//   (its menu item stays, as its codes do).
// - `TO_DICT_Val_Form` ("O_DICT_CODE_VAL_FORM"; "O_DICT_VAL_FORM", the id the dictionaries and the menu
//   name, opens the same form): the codes of one list (S_DICT_VAL_TBL), its type taken from the menu
//   item's parameter "DICT_TYPE_ID;<type>".
// A width is 1 to 255 (the message once said 265, the widest column of the codes' tables is 255).
//
// User-interface thread only.

#include <string>
#include <string_view>

#include "forms/de_form.h"
#include "ledger/gl_search_forms.h"
#include "foundation/enums.h"

namespace zyl {

inline constexpr T_Result DATA_SIZE_OUT_OF_RANGE = -1234;  // "Max width 265"
inline constexpr int kMax_Data_Size = 255;

// The columns of the types' table, declared by the module's start.
void Declare_Dict_Type_Table();

// One type as the form holds it.
struct T_Dict_Type {
  std::string type_id;
  std::string aname, lname;
  std::string data_type = "C";  // C, S, N, D, M, L
  double data_size = 20;        // a number's tenths are its decimals
  bool is_dict = false;         // uses another dictionary's codes
  std::string owner_dict_id;
};

// "DICT_" + the type id.
std::string Type_Dict_Id(std::string_view type_id);
// The dictionary of the type into the session's company list and its definition table (S_DICT_TBL);
// `type_is_new`: the type's record was new (a new coded list then gets three-digit codes).
T_Result Build_Type_Dict(std::string_view session_id, const T_Dict_Type& type, bool type_is_new);
// A coded list's menu item written (or replaced); for any other kind removed. The write's result.
T_Result Save_Type_Menu(std::string_view session_id, const T_Dict_Type& type);
// The running menu follows the stored row at once (it is read only at log-in): a coded list's item
// under "Dictionary Codes Definition", with that branch's rights, replacing the one it had; another
// kind's item taken out.
void Show_Type_Menu(const T_Dict_Type& type);
// The type's dictionary definition removed from the company's dictionary table.
T_Result Delete_Type_Dict(std::string_view session_id, std::string_view type_id);

class TO_DICT_TYPE_FORM : public O_DEForm {
 public:
  explicit TO_DICT_TYPE_FORM(platform::Component* owner);
  O_Control* Ctrl(std::string_view id) const;
  // The form's type as the controls hold it.
  T_Dict_Type Type() const;
  void DATA_TYPEChangeValue();
  // DATA_SIZE_OUT_OF_RANGE (shown) outside 1 to 255.
  T_Result DATA_SIZEValidate(O_Control& size);
  // After save: the dictionary and the menu item; "1" when both were written.
  T_Logic O_DEFrmProp1After_Save();
  std::string F_Menu_Father_Id = "_DICT_VAL";

 private:
  void IS_DICTChangeValue();
  bool f_new_record = true;
};

class TO_DICT_Val_Form : public O_DEForm {
 public:
  explicit TO_DICT_Val_Form(platform::Component* owner);
  O_Control* Ctrl(std::string_view id) const;
  // The type whose codes the form keeps.
  const std::string& F_Init_Val() const { return f_init_val; }
  std::string f_type_aname, f_type_lname;
  // A cleared form stays on its list: the type and its names come back.
  void Clear_Form() override;

 private:
  void O_DEFrmProp1StartForm();
  void Show_Type();
  std::string f_init_val;
};

// The look-ups of the types ("S_DICT_TYPE_FORM"), of a list's codes ("S_DICT_VAL_FORM", the codes of
// the opener's list) and of the data collections ("S_S_DATA_COLLECT").
class TS_DICT_TYPE_FORM : public TGL_Search_Form {
 public:
  explicit TS_DICT_TYPE_FORM(platform::Component* owner);
};
class TS_DICT_VAL_FORM : public TGL_Search_Form {
 public:
  explicit TS_DICT_VAL_FORM(platform::Component* owner);
};
class TS_S_DATA_COLLECT : public TGL_Search_Form {
 public:
  explicit TS_S_DATA_COLLECT(platform::Component* owner);
};

void Register_Dict_Type_Forms();
void Unregister_Dict_Type_Forms();

}  // namespace zyl
